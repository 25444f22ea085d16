/*
 * Carries click reports from scripts in a web page to a C++ callback, and turns such reports into
 * typed data. install_page_click_bridge injects the scripts and puts an object on a web channel
 * that hands each raw map to the callback. read_page_report checks a map and builds a PageReport,
 * whose elements the lookups of PageClick and PageElement then search. Tags and attribute names
 * are stored in lower case, and the lookups depend on that.
 */
#include "platform/page_click_bridge.h"

#include "platform/page_click.h"

#include <QFile>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScriptCollection>

namespace platform {

namespace {

// The one object a page reaches: it carries reports to its host and has
// nothing else a page could call.
class PageClickBridge : public QObject {
    Q_OBJECT
  public:
    // The owner is the QObject parent, so the bridge and the callback it holds go when the owner
    // does.
    PageClickBridge(QObject& owner, std::function<void(const QVariantMap&)> take)
        : QObject(&owner), take_(std::move(take)) {
        setObjectName(QStringLiteral("page click bridge"));
    }

    // Invokable so that the channel can call it from script. The map is passed on as it came; its
    // fields are checked in read_page_report.
    Q_INVOKABLE void report(const QVariantMap& report) { take_(report); }

  private:
    const std::function<void(const QVariantMap&)> take_;
};

QString text_of(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// A missing value, or one that is not a map, gives an element with an empty tag and no attributes
// rather than an error.
PageElement element_of(const QVariant& value) {
    const QVariantMap map = value.toMap();
    PageElement element{map.value(QStringLiteral("tag")).toString().toLower(), {}};
    const QVariantMap attributes = map.value(QStringLiteral("attributes")).toMap();
    for (auto attribute = attributes.begin(); attribute != attributes.end(); ++attribute)
        element.attributes.insert(attribute.key().toLower(), attribute.value().toString());
    return element;
}

} // namespace

// Tells an absent attribute (nullopt) from one that is present but empty. The name is lowered to
// match the stored keys, so "HREF" finds "href".
std::optional<QString> PageElement::attribute(const QString& name) const {
    const auto found = attributes.constFind(name.toLower());
    if (found == attributes.constEnd())
        return std::nullopt;
    return *found;
}

PageElement PageClick::under_pointer() const {
    return pointer.isEmpty() ? PageElement() : pointer.front();
}

// Searches in list order, starting with the element under_pointer gives. The test is for presence,
// so an attribute with an empty value also counts as found.
std::optional<PageElement> PageClick::nearest(const QString& attribute) const {
    for (const PageElement& element : pointer)
        if (element.attribute(attribute))
            return element;
    return std::nullopt;
}

std::optional<PageReport> read_page_report(const QVariantMap& report) {
    static const QStringList kinds = {"click", "right"};
    static const QStringList selections = {"Text", "Control", "None"};
    PageReport read;
    read.kind = report.value(QStringLiteral("kind")).toString();
    read.click.selection = report.value(QStringLiteral("selection")).toString();
    // Both words must match exactly, case included, or the whole report is dropped. Other missing
    // fields just read as empty.
    if (!kinds.contains(read.kind) || !selections.contains(read.click.selection))
        return std::nullopt;
    read.address = QUrl(report.value(QStringLiteral("address")).toString());
    // The link is read for "click" only and the text for a "Text" selection only; otherwise they
    // keep their defaults, even if the page sent them.
    if (read.kind == u"click")
        read.link = QUrl(report.value(QStringLiteral("link")).toString());
    if (read.click.selection == u"Text")
        read.click.text = report.value(QStringLiteral("text")).toString();
    read.click.frame = report.value(QStringLiteral("frame")).toString();
    for (const QVariant& element : report.value(QStringLiteral("pointer")).toList())
        read.click.pointer.append(element_of(element));
    read.click.selection_start = element_of(report.value(QStringLiteral("start")));
    read.click.common_parent = element_of(report.value(QStringLiteral("common")));
    read.click.active = element_of(report.value(QStringLiteral("active")));
    return read;
}

QWebEngineScript frame_script(const QString& name, const QString& source,
                              QWebEngineScript::InjectionPoint point, quint32 world) {
    QWebEngineScript script;
    script.setName(name);
    script.setSourceCode(source);
    script.setInjectionPoint(point);
    script.setWorldId(world);
    // Without this the script would run in the main frame only, and clicks inside embedded frames
    // would go unreported.
    script.setRunsOnSubFrames(true);
    return script;
}

void install_page_click_bridge(QWebEnginePage& page, QObject& owner,
                               std::function<void(const QVariantMap&)> take) {
    // The channel library comes first in the joined source, so that it is defined by the time the
    // bridge script runs. Script and channel must name the same world, because the channel's
    // transport is visible only in the world it was set for.
    page.scripts().insert(
        frame_script(QStringLiteral("page click bridge"),
                     text_of(QStringLiteral(":/qtwebchannel/qwebchannel.js")) +
                         text_of(QStringLiteral(":/page_clicks/page_click_bridge.js")),
                     QWebEngineScript::DocumentReady, QWebEngineScript::ApplicationWorld));
    // The page owns the channel, but registering an object does not hand over ownership: the
    // bridge still belongs to `owner`.
    auto* channel = new QWebChannel(&page);
    channel->registerObject(QStringLiteral("pageclicks"),
                            new PageClickBridge(owner, std::move(take)));
    page.setWebChannel(channel, QWebEngineScript::ApplicationWorld);
}

} // namespace platform

#include "page_click_bridge.moc"
