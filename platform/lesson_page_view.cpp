#include "platform/lesson_page_view.h"

#include "platform/shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineDownloadRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <algorithm>

namespace platform {

// The one object a page reaches: it carries reports into the view and has
// nothing else a page could call.
class LessonPageBridge : public QObject {
    Q_OBJECT
  public:
    explicit LessonPageBridge(LessonPageView* view) : QObject(view), view_(view) {}

    Q_INVOKABLE void report(const QString& kind, const QString& address, const QString& selection,
                            const QString& text, const QVariantMap& attributes) {
        view_->report(kind, address, selection, text, attributes);
    }

  private:
    LessonPageView* view_;
};

namespace {

// Runs in a world of its own in every frame, out of reach of the page's
// scripts, and names the frame it reports from so the host can check it.
// The channel's transport exists in the top page only.
const char bridge_script[] = R"(
(function () {
  if (window.__lessonPageReport) return;
  // The top page holds the channel; a frame of the same origin reports
  // through it, naming itself.
  var send = null;
  window.__lessonPageReport = function (kind, address, selection, text, attributes) {
    if (send) send(kind, address, selection, text, attributes);
  };
  if (window === window.top && typeof qt !== 'undefined')
    new QWebChannel(qt.webChannelTransport, function (channel) {
      send = function (kind, address, selection, text, attributes) {
        channel.objects.lessonpage.report(kind, address, selection, text, attributes);
      };
    });
  function report(kind, event) {
    var selection = window.getSelection();
    var ranged = selection !== null && selection.type === 'Range';
    var node = event.target;
    var element = node instanceof Element ? node : (node && node.parentElement);
    var marked = element && element.closest('[softtype]');
    if (marked) element = marked;
    var attributes = {};
    if (element)
      for (var i = 0; i < element.attributes.length; ++i)
        attributes[element.attributes[i].name] = element.attributes[i].value;
    try {
      window.top.__lessonPageReport(kind, location.href, ranged ? 'Text' : 'None',
                                    ranged ? selection.toString() : '', attributes);
    } catch (e) {
      // A frame of another origin cannot reach the top page: no report.
    }
  }
  document.addEventListener('click', function (event) {
    if (event.button === 0) report('click', event);
  }, true);
  document.addEventListener('contextmenu', function (event) { report('right', event); }, true);
})();
)";

QString injected_script() {
    QFile channel(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    channel.open(QIODevice::ReadOnly);
    return QString::fromUtf8(channel.readAll()) + QString::fromUtf8(bridge_script);
}

bool is_web_address(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == QStringLiteral("http") || scheme == QStringLiteral("https");
}

QWebEngineProfile* lesson_profile() {
    // Without a storage name the profile is off the record.
    static QWebEngineProfile* const profile = [] {
        auto* made = new QWebEngineProfile(QCoreApplication::instance());
        QWebEngineSettings* settings = made->settings();
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
        QObject::connect(made, &QWebEngineProfile::downloadRequested, made,
                         [](QWebEngineDownloadRequest* download) {
                             // Only the host's own save-as writes a file.
                             if (download->isSavePageDownload())
                                 download->accept();
                             else
                                 download->cancel();
                         });
        return made;
    }();
    return profile;
}

// Local files load inside only from the bridge folders; web pages load in
// frames and when the host asks, and a link to one goes to the desktop.
class LessonPage : public QWebEnginePage {
  public:
    LessonPage(QWebEngineProfile* profile, QObject* parent,
               std::function<bool(const QUrl&)> local_allowed)
        : QWebEnginePage(profile, parent), local_allowed_(std::move(local_allowed)) {}

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool main_frame) override {
        if (url.isLocalFile())
            return local_allowed_(url);
        if (url == QUrl(QStringLiteral("about:blank")))
            return true;
        if (!is_web_address(url))
            return false;
        // The host's own navigation loads inside; a page leaving for the web
        // goes to the desktop's browser instead.
        if (main_frame && type != NavigationTypeTyped) {
            open_web_address(url.toString(QUrl::FullyEncoded));
            return false;
        }
        return true;
    }

  private:
    std::function<bool(const QUrl&)> local_allowed_;
};

QString canonical_folder(const QString& folder) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QString() : canonical + u'/';
}

QPrinter& printer_of(std::unique_ptr<QPrinter>& printer) {
    if (!printer)
        printer = std::make_unique<QPrinter>();
    return *printer;
}

} // namespace

std::optional<QString> PageClick::attribute(const QString& name) const {
    const auto found = element.constFind(name.toLower());
    if (found == element.constEnd())
        return std::nullopt;
    return *found;
}

LessonPageView::LessonPageView(QWidget* parent) : Control(parent), view_(new QWebEngineView(this)) {
    auto* page = new LessonPage(lesson_profile(), view_,
                                [this](const QUrl& url) { return under_bridge_folders(url); });
    view_->setPage(page);
    view_->setContextMenuPolicy(Qt::NoContextMenu);

    QWebEngineScript script;
    script.setName(QStringLiteral("lesson page bridge"));
    script.setSourceCode(injected_script());
    script.setInjectionPoint(QWebEngineScript::DocumentReady);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(true);
    page->scripts().insert(script);
    auto* channel = new QWebChannel(page);
    channel->registerObject(QStringLiteral("lessonpage"), new LessonPageBridge(this));
    page->setWebChannel(channel, QWebEngineScript::ApplicationWorld);

    connect(page, &QWebEnginePage::newWindowRequested, this,
            [](QWebEngineNewWindowRequest& request) {
                open_web_address(request.requestedUrl().toString(QUrl::FullyEncoded));
            });
    connect(view_, &QWebEngineView::loadStarted, this, [this] { loaded_ = false; });
    connect(view_, &QWebEngineView::loadFinished, this, [this](bool ok) {
        loaded_ = ok;
        if (ok)
            emit document_complete();
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
}

LessonPageView::~LessonPageView() = default;

void LessonPageView::set_bridge_folders(const QStringList& folders) {
    folders_.clear();
    for (const QString& folder : folders)
        if (const QString canonical = canonical_folder(folder); !canonical.isEmpty())
            folders_.append(canonical);
}

bool LessonPageView::under_bridge_folders(const QUrl& url) const {
    if (!url.isLocalFile())
        return false;
    const QString file = QFileInfo(url.toLocalFile()).canonicalFilePath();
    return std::any_of(folders_.begin(), folders_.end(),
                       [&](const QString& folder) { return file.startsWith(folder); });
}

void LessonPageView::navigate(const QString& location) {
    const QUrl web(location);
    if (is_web_address(web)) {
        view_->setUrl(web);
        return;
    }
    // A "#" starts the fragment the page reads, never a part of the name.
    const qsizetype hash = location.indexOf(u'#');
    QUrl file = QUrl::fromLocalFile(hash < 0 ? location : location.left(hash));
    if (hash >= 0)
        file.setFragment(location.mid(hash + 1), QUrl::DecodedMode);
    view_->setUrl(file);
}

QString LessonPageView::address() const {
    return view_->url().toString(QUrl::FullyEncoded);
}

void LessonPageView::run_page_script(const QString& script) {
    if (loaded_)
        view_->page()->runJavaScript(script, QWebEngineScript::MainWorld);
}

void LessonPageView::report(const QString& kind, const QString& address, const QString& selection,
                            const QString& text, const QVariantMap& attributes) {
    if (!under_bridge_folders(QUrl(address)))
        return;
    PageClick click{selection, text, {}};
    for (auto attribute = attributes.begin(); attribute != attributes.end(); ++attribute)
        click.element.insert(attribute.key().toLower(), attribute.value().toString());
    if (kind == u"click")
        emit clicked(click);
    else if (kind == u"right")
        emit right_pressed(click);
}

bool LessonPageView::print_page(QPrinter& printer) {
    std::optional<bool> printed;
    QEventLoop wait;
    const auto connection =
        connect(view_, &QWebEngineView::printFinished, &wait, [&](bool success) {
            printed = success;
            wait.quit();
        });
    view_->print(&printer);
    if (!printed)
        wait.exec();
    disconnect(connection);
    return printed.value_or(false);
}

bool LessonPageView::save_page(const QString& path) {
    if (path.isEmpty() || !loaded_)
        return false;
    view_->page()->save(path, QWebEngineDownloadRequest::CompleteHtmlSaveFormat);
    return true;
}

void LessonPageView::page_setup() {
    QPageSetupDialog dialog(&printer_of(printer_), this);
    dialog.exec();
}

void LessonPageView::print_preview() {
    QPrintPreviewDialog dialog(&printer_of(printer_), this);
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* printer) { print_page(*printer); });
    dialog.exec();
}

void LessonPageView::save_as() {
    save_page(QFileDialog::getSaveFileName(this, QString(), QDir::homePath()));
}

} // namespace platform

#include "lesson_page_view.moc"
