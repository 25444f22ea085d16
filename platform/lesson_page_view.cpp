#include "platform/lesson_page_view.h"

#include "platform/lesson_page_scheme.h"
#include "platform/shell.h"
#include "platform/string_functions.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStringDecoder>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineDownloadRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>
#include <algorithm>

namespace platform {

// The one object a page reaches: it carries reports into the view and has
// nothing else a page could call.
class LessonPageBridge : public QObject {
    Q_OBJECT
  public:
    explicit LessonPageBridge(LessonPageView* view) : QObject(view), view_(view) {
        setObjectName(QStringLiteral("lesson page bridge"));
    }

    Q_INVOKABLE void report(const QVariantMap& report) {
        if (view_)
            view_->report(report);
    }

  private:
    QPointer<LessonPageView> view_;
};

namespace {

QHash<QString, QPointer<LessonPageView>>& views_by_host() {
    static QHash<QString, QPointer<LessonPageView>> views;
    return views;
}

QString new_host() {
    static int made = 0;
    return QStringLiteral("view%1").arg(++made);
}

// A page whose bytes are UTF-8 beyond plain ASCII is read as UTF-8, also
// when it declares nothing (the engine would guess another encoding): text
// in another Chinese encoding is hardly ever valid UTF-8. A NUL byte marks
// UTF-16, which the engine finds by itself.
QByteArray content_type(const QString& path, QFile& file) {
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    QByteArray named = type.name().toUtf8();
    if (type.name() == u"text/html") {
        const QByteArray bytes = file.peek(file.size());
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString decoded = utf8(bytes);
        if (!utf8.hasError() && !bytes.contains('\0') &&
            std::any_of(bytes.begin(), bytes.end(), [](char byte) { return byte < 0; }))
            named += "; charset=utf-8";
    }
    return named;
}

// Serves each view's files to its own pages: a file under the view's
// folders, asked for by the view itself (no initiator) or by a page of the
// same view; anything else is a missing file.
class LessonFileServer : public QWebEngineUrlSchemeHandler {
  public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void requestStarted(QWebEngineUrlRequestJob* job) override {
        const QUrl url = job->requestUrl();
        const QUrl from = job->initiator();
        const LessonPageView* view = views_by_host().value(url.host());
        const bool own = from.isEmpty() || (from.scheme() == QLatin1String(lesson_page_scheme) &&
                                            from.host() == url.host());
        const QString path = lesson_page_file(url);
        if (job->requestMethod() != "GET") {
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        if (!view || !own || !view->allows_file(path) || !QFileInfo(path).isFile()) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        auto* file = new QFile(path);
        if (!file->open(QIODevice::ReadOnly)) {
            delete file;
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        connect(job, &QObject::destroyed, file, &QObject::deleteLater);
        job->reply(content_type(path, *file), file);
    }
};

// Nothing of a lesson page reaches the network: every request but the
// views' own files and data held in the page is refused.
class NoNetwork : public QWebEngineUrlRequestInterceptor {
  public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        static const QStringList inside = {QString::fromLatin1(lesson_page_scheme), "data", "blob",
                                           "about"};
        if (!inside.contains(info.requestUrl().scheme()))
            info.block(true);
    }
};

// Runs among the page's own scripts before them, in every frame: peer
// connections would reach servers of the page's choosing outside the
// request path.
const char no_peer_connections[] = R"(
(function () {
  ['RTCPeerConnection', 'webkitRTCPeerConnection', 'RTCDataChannel', 'RTCIceTransport']
    .forEach(function (name) { try { delete window[name]; } catch (e) {} });
})();
)";

QString text_of(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

QWebEngineScript page_script(const QString& name, const QString& source,
                             QWebEngineScript::InjectionPoint point, quint32 world) {
    QWebEngineScript script;
    script.setName(name);
    script.setSourceCode(source);
    script.setInjectionPoint(point);
    script.setWorldId(world);
    script.setRunsOnSubFrames(true);
    return script;
}

QWebEngineProfile* lesson_profile() {
    // Without a storage name the profile is off the record.
    static QWebEngineProfile* const profile = [] {
        auto* made = new QWebEngineProfile(QCoreApplication::instance());
        QWebEngineSettings* settings = made->settings();
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
        settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
        made->installUrlSchemeHandler(lesson_page_scheme, new LessonFileServer(made));
        made->setUrlRequestInterceptor(new NoNetwork(made));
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

// Only the view's own files load inside; nothing opens outside from here
// (a link the learner clicks reaches the desktop through the bridge).
class LessonPage : public QWebEnginePage {
  public:
    LessonPage(QWebEngineProfile* profile, const LessonPageView* view, const QString& host,
               QObject* parent)
        : QWebEnginePage(profile, parent), view_(view), host_(host) {}

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
        if (url == QUrl(QStringLiteral("about:blank")))
            return true;
        return url.host() == host_ && view_->allows_file(lesson_page_file(url));
    }

  private:
    const LessonPageView* view_;
    const QString host_;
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

PageElement element_of(const QVariant& value) {
    const QVariantMap map = value.toMap();
    PageElement element{map.value(QStringLiteral("tag")).toString().toLower(), {}};
    const QVariantMap attributes = map.value(QStringLiteral("attributes")).toMap();
    for (auto attribute = attributes.begin(); attribute != attributes.end(); ++attribute)
        element.attributes.insert(attribute.key().toLower(), attribute.value().toString());
    return element;
}

bool is_web_address(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == QStringLiteral("http") || scheme == QStringLiteral("https");
}

} // namespace

std::optional<QString> PageElement::attribute(const QString& name) const {
    const auto found = attributes.constFind(name.toLower());
    if (found == attributes.constEnd())
        return std::nullopt;
    return *found;
}

PageElement PageClick::under_pointer() const {
    return pointer.isEmpty() ? PageElement() : pointer.front();
}

std::optional<PageElement> PageClick::nearest(const QString& attribute) const {
    for (const PageElement& element : pointer)
        if (element.attribute(attribute))
            return element;
    return std::nullopt;
}

LessonPageView::LessonPageView(QWidget* parent)
    : Control(parent), view_(new QWebEngineView(this)), host_(new_host()) {
    views_by_host().insert(host_, this);
    auto* page = new LessonPage(lesson_profile(), this, host_, view_);
    view_->setPage(page);
    view_->setContextMenuPolicy(Qt::NoContextMenu);

    page->scripts().insert(
        page_script(QStringLiteral("lesson page bridge"),
                    text_of(QStringLiteral(":/qtwebchannel/qwebchannel.js")) +
                        text_of(QStringLiteral(":/lesson_page/lesson_page_bridge.js")),
                    QWebEngineScript::DocumentReady, QWebEngineScript::ApplicationWorld));
    page->scripts().insert(
        page_script(QStringLiteral("no peer connections"), QString::fromLatin1(no_peer_connections),
                    QWebEngineScript::DocumentCreation, QWebEngineScript::MainWorld));
    auto* channel = new QWebChannel(page);
    channel->registerObject(QStringLiteral("lessonpage"), new LessonPageBridge(this));
    page->setWebChannel(channel, QWebEngineScript::ApplicationWorld);

    // A navigation that is refused or stopped leaves the page shown as it
    // was, loaded or not.
    connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
            loaded_before_ = loaded_;
            loaded_ = false;
            break;
        case QWebEngineLoadingInfo::LoadStoppedStatus:
            loaded_ = loaded_before_;
            break;
        case QWebEngineLoadingInfo::LoadFailedStatus:
            loaded_ = false;
            break;
        case QWebEngineLoadingInfo::LoadSucceededStatus:
            loaded_ = true;
            emit document_complete();
            break;
        }
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
}

LessonPageView::~LessonPageView() {
    alive_.reset();
    views_by_host().remove(host_);
}

void LessonPageView::set_bridge_folders(const QStringList& folders) {
    folders_.clear();
    for (const QString& folder : folders)
        if (const QString canonical = canonical_folder(folder); !canonical.isEmpty())
            folders_.append(canonical);
}

bool LessonPageView::allows_file(const QString& path) const {
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return false;
    const QString file = QFileInfo(path).canonicalFilePath();
    return !file.isEmpty() &&
           std::any_of(folders_.begin(), folders_.end(),
                       [&](const QString& folder) { return file.startsWith(folder); });
}

void LessonPageView::navigate(const QString& location) {
    // A "#" starts the fragment the page reads, never a part of the name.
    const qsizetype hash = location.indexOf(u'#');
    const QString path = hash < 0 ? location : location.left(hash);
    if (!QDir::isAbsolutePath(path))
        return;
    QUrl address = lesson_page_address(host_, QDir::cleanPath(path));
    if (hash >= 0)
        address.setFragment(location.mid(hash + 1), QUrl::DecodedMode);
    view_->setUrl(address);
}

QString LessonPageView::address() const {
    const QUrl shown = view_->url();
    const QString file = lesson_page_file(shown);
    if (file.isEmpty())
        return shown.toString(QUrl::FullyEncoded);
    QUrl local = QUrl::fromLocalFile(file);
    if (shown.hasFragment())
        local.setFragment(shown.fragment(QUrl::FullyDecoded), QUrl::DecodedMode);
    return local.toString(QUrl::FullyEncoded);
}

void LessonPageView::run_page_script(const QString& script) {
    if (loaded_)
        view_->page()->runJavaScript(script, QWebEngineScript::MainWorld);
}

void LessonPageView::query_page(const QString& script,
                                std::function<void(const PageAnswer&)> done) {
    std::weak_ptr<int> alive = alive_;
    if (!loaded_) {
        QMetaObject::invokeMethod(
            this,
            [alive, done = std::move(done)] {
                if (!alive.expired())
                    done(PageAnswer{});
            },
            Qt::QueuedConnection);
        return;
    }
    view_->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                 [alive, done = std::move(done)](const QVariant& value) {
                                     if (!alive.expired())
                                         done(PageAnswer{true, value});
                                 });
}

void LessonPageView::query_element(const QString& id, std::function<void(const PageAnswer&)> done) {
    query_page(QStringLiteral("(function (element) {"
                              "  if (!element) return null;"
                              "  var attributes = {};"
                              "  for (var i = 0; i < element.attributes.length; ++i)"
                              "    attributes[element.attributes[i].name] ="
                              "        element.attributes[i].value;"
                              "  return {tag: element.tagName.toLowerCase(),"
                              "          attributes: attributes, html: element.outerHTML};"
                              "})(document.getElementById(%1))")
                   .arg(script_string(id)),
               std::move(done));
}

// Every field is checked: the report must come from a page of this view
// under its folders, and whatever is missing or of another type reads empty.
void LessonPageView::report(const QVariantMap& report) {
    const QUrl from(report.value(QStringLiteral("address")).toString());
    if (from.host() != host_ || !allows_file(lesson_page_file(from)))
        return;
    const QString kind = report.value(QStringLiteral("kind")).toString();
    if (kind != u"click" && kind != u"right")
        return;
    static const QStringList selections = {"Text", "Control", "None"};
    PageClick click;
    click.selection = report.value(QStringLiteral("selection")).toString();
    if (!selections.contains(click.selection))
        return;
    if (click.selection == u"Text")
        click.text = report.value(QStringLiteral("text")).toString();
    click.frame = report.value(QStringLiteral("frame")).toString();
    for (const QVariant& element : report.value(QStringLiteral("pointer")).toList())
        click.pointer.append(element_of(element));
    click.selection_start = element_of(report.value(QStringLiteral("start")));
    click.common_parent = element_of(report.value(QStringLiteral("common")));
    click.active = element_of(report.value(QStringLiteral("active")));
    if (kind == u"right") {
        emit right_pressed(click);
        return;
    }
    // The learner clicked a link to the web: the desktop's browser shows it.
    const QUrl link(report.value(QStringLiteral("link")).toString());
    if (is_web_address(link))
        open_web_address(link.toString(QUrl::FullyEncoded));
    emit clicked(click);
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
