/*
 * Carries click reports from a page's frames to a function of the host. install_page_click_bridge
 * adds a script to the page and registers a PageClickBridge on a web channel as "pageclicks"; a
 * call of its report method from the page then runs the stored function. Script and channel must
 * be given the same world, or the script would not find the channel.
 */
#include "platform/web/page_click_bridge.h"

#include <QFile>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace platform {

namespace {

// The one object a page reaches: it carries reports to its host and has
// nothing else a page could call.
class PageClickBridge : public QObject {
    Q_OBJECT
  public:
    PageClickBridge(QObject& owner, std::function<void(const QVariantMap&)> take)
        : QObject(&owner), take_(std::move(take)) {
        setObjectName(QStringLiteral("page click bridge"));
    }

    Q_INVOKABLE void report(const QVariantMap& report) { take_(report); }

  private:
    const std::function<void(const QVariantMap&)> take_;
};

QString text_of(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// A script that runs in every frame of a page, at `point`, in `world`.
QWebEngineScript frame_script(const QString& name, const QString& source,
                              QWebEngineScript::InjectionPoint point, quint32 world) {
    QWebEngineScript script;
    script.setName(name);
    script.setSourceCode(source);
    script.setInjectionPoint(point);
    script.setWorldId(world);
    script.setRunsOnSubFrames(true);
    return script;
}

} // namespace

void install_page_click_bridge(QWebEnginePage& page, QObject& owner,
                               std::function<void(const QVariantMap&)> take) {
    // The channel library comes first in the joined source, so its definitions exist when the
    // script after it runs.
    page.scripts().insert(
        frame_script(QStringLiteral("page click bridge"),
                     text_of(QStringLiteral(":/qtwebchannel/qwebchannel.js")) +
                         text_of(QStringLiteral(":/page_clicks/page_click_bridge.js")),
                     QWebEngineScript::DocumentReady, QWebEngineScript::ApplicationWorld));
    // A page does not take ownership of the channel set on it, so the page is made its parent
    // here.
    auto* channel = new QWebChannel(&page);
    // Registering does not transfer ownership either: the bridge lives as long as `owner`, and
    // what `take` captures must stay valid while reports can arrive.
    channel->registerObject(QStringLiteral("pageclicks"),
                            new PageClickBridge(owner, std::move(take)));
    page.setWebChannel(channel, QWebEngineScript::ApplicationWorld);
}

} // namespace platform

#include "page_click_bridge.moc"
