/*
 * Shows local lesson pages in a web engine view under a private URL scheme, with a host name for
 * each view. navigate turns a file path into such an address; the page's navigation check and the
 * shared profile's file server then both ask the view whether its folders hold the file, so
 * set_bridge_folders has to come before navigate. Clicks come back through the injected bridge
 * into report, which checks their origin again before it emits signals. Load events keep loaded_,
 * on which scripts, queries and saving depend.
 */
#include "platform/lesson_page_view.h"

#include "platform/lesson_page_scheme.h"
#include "platform/page_click_bridge.h"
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

namespace {

// The shared file server finds the view a request belongs to here. A host that is not in the table
// and a view already destroyed both read as null.
QHash<QString, QPointer<LessonPageView>>& views_by_host() {
    static QHash<QString, QPointer<LessonPageView>> views;
    return views;
}

// Counts up, so that a late request of a destroyed view's page does not reach a newer view. The
// names are lower case because QUrl lower-cases hosts, and they are compared with url.host() as
// they stand.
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
        // peek leaves the read position at the start, so the reply still serves the whole file.
        const QByteArray bytes = file.peek(file.size());
        QStringDecoder utf8(QStringDecoder::Utf8);
        // The conversion to QString is what runs the decoder; hasError means nothing before it.
        const QString decoded = utf8(bytes);
        // For example 你 is E4 BD A0 in UTF-8 and passes, but C4 E3 in GBK, where E3 cannot follow
        // C4, so that page gets no charset.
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

    // Gives every refused file the same answer as a missing one, so a page cannot tell a file
    // outside its folders from one that does not exist.
    void requestStarted(QWebEngineUrlRequestJob* job) override {
        const QUrl url = job->requestUrl();
        const QUrl from = job->initiator();
        const LessonPageView* view = views_by_host().value(url.host());
        // The host has to match as well as the scheme: a page of view1 gets no file of view2.
        const bool own = from.isEmpty() || (from.scheme() == QLatin1String(lesson_page_scheme) &&
                                            from.host() == url.host());
        const QString path = lesson_page_file(url);
        if (job->requestMethod() != "GET") {
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        // The view is tested first, as it may be null when allows_file would be called on it.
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
        // The job goes on reading from the file after this function returns, so the file is
        // released only when the job is destroyed, finished or not.
        connect(job, &QObject::destroyed, file, &QObject::deleteLater);
        job->reply(content_type(path, *file), file);
    }
};

// Nothing of a lesson page reaches the network: every request but the
// views' own files and data held in the page is refused.
class NoNetwork : public QWebEngineUrlRequestInterceptor {
  public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    // http, https, ws and file are not in the list and are blocked. Lesson addresses pass here and
    // are judged by the file server instead.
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

// Made at the first call and shared by all views. It belongs to the application object, which
// therefore has to exist before the first view is made.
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
    // about:blank has no host and would fail the second test, so it is let through by name.
    // lesson_page_file gives an empty path for a foreign scheme and allows_file refuses that, so a
    // matching host alone is not enough.
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
        if (url == QUrl(QStringLiteral("about:blank")))
            return true;
        return url.host() == host_ && view_->allows_file(lesson_page_file(url));
    }

  private:
    const LessonPageView* view_;
    const QString host_;
};

// The closing slash makes the prefix test in allows_file match whole folder names: /data/les/ does
// not begin /data/lesson/a.html, while /data/les would. A folder that does not exist gives an
// empty string.
QString canonical_folder(const QString& folder) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QString() : canonical + u'/';
}

// The printer is made once and kept, so that the choices made in page setup still hold in the
// print preview.
QPrinter& printer_of(std::unique_ptr<QPrinter>& printer) {
    if (!printer)
        printer = std::make_unique<QPrinter>();
    return *printer;
}

// Limits what report hands to the desktop: a file or mailto link, or none at all, gives false.
bool is_web_address(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == QStringLiteral("http") || scheme == QStringLiteral("https");
}

} // namespace

LessonPageView::LessonPageView(QWidget* parent)
    : Control(parent), view_(new QWebEngineView(this)), host_(new_host()) {
    // Entered before the page exists, so that the file server can find the view from the first
    // request on.
    views_by_host().insert(host_, this);
    auto* page = new LessonPage(lesson_profile(), this, host_, view_);
    view_->setPage(page);
    view_->setContextMenuPolicy(Qt::NoContextMenu);

    // The callback holds a QPointer, so a report that arrives after the view is gone is dropped.
    install_page_click_bridge(*page, *this,
                              [view = QPointer<LessonPageView>(this)](const QVariantMap& report) {
                                  if (view)
                                      view->report(report);
                              });
    // The main world is needed here: a delete in an isolated world would leave the window that the
    // page's scripts see untouched.
    page->scripts().insert(frame_script(
        QStringLiteral("no peer connections"), QString::fromLatin1(no_peer_connections),
        QWebEngineScript::DocumentCreation, QWebEngineScript::MainWorld));

    // A navigation that is refused or stopped leaves the page shown as it
    // was, loaded or not.
    connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        // When a link is refused on a loaded page, the start saves true in loaded_before_ and the
        // stop puts it back, so host scripts keep working. A failed load leaves false whatever was
        // shown before.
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
    // Goes first: the child widgets and their page are destroyed only after this body, and a query
    // answered during that time must find its weak pointer expired and not call done.
    alive_.reset();
    views_by_host().remove(host_);
}

// Replaces the earlier list. A folder that does not exist at this moment is left out and is not
// added when it is created later.
void LessonPageView::set_bridge_folders(const QStringList& folders) {
    folders_.clear();
    for (const QString& folder : folders)
        if (const QString canonical = canonical_folder(folder); !canonical.isEmpty())
            folders_.append(canonical);
}

// Both sides of the comparison are canonical, so links and ".." are resolved first:
// /lesson/../outside.html becomes /outside.html and fails against /lesson/. A missing file has no
// canonical path and is refused, and with no folders set everything is.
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
    // For /a/page.html#/a/data.xml the hash is at 12: the first 12 characters are the path, and
    // everything from 13 on is the fragment.
    const QString path = hash < 0 ? location : location.left(hash);
    // A relative path, an empty one or a web address ends here, and the page shown stays.
    if (!QDir::isAbsolutePath(path))
        return;
    QUrl address = lesson_page_address(host_, QDir::cleanPath(path));
    // Decoded mode takes a "%" in the fragment literally, so a file name that contains one reaches
    // the page unchanged once decoded.
    if (hash >= 0)
        address.setFragment(location.mid(hash + 1), QUrl::DecodedMode);
    view_->setUrl(address);
}

// Turns the private address back into a file URL, the reverse of navigate. An address of another
// kind, such as about:blank, is returned as it is.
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

// Uses the page's own world, since its functions exist only there. Without a loaded page the
// script is dropped, not kept for later.
void LessonPageView::run_page_script(const QString& script) {
    if (loaded_)
        view_->page()->runJavaScript(script, QWebEngineScript::MainWorld);
}

// done is called after this function has returned, also without a loaded page, where the queued
// call delivers an empty answer; callers can rely on one order. Once the view is gone it is not
// called at all.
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
    // The application world sees the same document but not the page's script variables, so a page
    // that has replaced getElementById does not change the answer.
    view_->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                 [alive, done = std::move(done)](const QVariant& value) {
                                     if (!alive.expired())
                                         done(PageAnswer{true, value});
                                 });
}

// The attributes are copied into a plain object because only plain data crosses from the page to
// the host, not an element. An unknown id gives null.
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
    const std::optional<PageReport> read = read_page_report(report);
    if (!read || read->address.host() != host_ || !allows_file(lesson_page_file(read->address)))
        return;
    // Returns before the link is looked at, so a right press on a web link opens nothing. Any
    // other kind that was read counts as a click.
    if (read->kind == u"right") {
        emit right_pressed(read->click);
        return;
    }
    // The learner clicked a link to the web: the desktop's browser shows it.
    if (is_web_address(read->link))
        open_web_address(read->link.toString(QUrl::FullyEncoded));
    emit clicked(read->click);
}

// Makes the engine's asynchronous printing a call that waits. Other events are handled meanwhile,
// so the host's code can run before this returns.
bool LessonPageView::print_page(QPrinter& printer) {
    std::optional<bool> printed;
    QEventLoop wait;
    const auto connection =
        connect(view_, &QWebEngineView::printFinished, &wait, [&](bool success) {
            printed = success;
            wait.quit();
        });
    view_->print(&printer);
    // A quit before exec has no effect, so the loop is entered only while no result has come;
    // otherwise it would wait without end.
    if (!printed)
        wait.exec();
    disconnect(connection);
    return printed.value_or(false);
}

// True means that saving has started, not that the file is there: the write follows as a download,
// which the profile accepts for saved pages only.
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
    // The preview takes its pages as painted when this slot returns, which is why print_page has
    // to wait for the engine.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* printer) { print_page(*printer); });
    dialog.exec();
}

void LessonPageView::save_as() {
    // A cancelled dialog gives an empty path, which save_page refuses.
    save_page(QFileDialog::getSaveFileName(this, QString(), QDir::homePath()));
}

} // namespace platform
