#include "platform/web/lesson_page_scheme.h"
#include "platform/web/lesson_page_view.h"
#include "platform/web/page_click_bridge.h"
#include "platform/web/web_engine_parts.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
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
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>
#include <algorithm>
#include <optional>

namespace platform {

namespace {

QHash<QString, QPointer<LessonPageView>>& views_by_host() {
    // Never destroyed: a view ending with the program still takes itself out.
    static auto& views = *new QHash<QString, QPointer<LessonPageView>>;
    return views;
}

// How much of a page's start its charset is judged by. A page names its
// charset, by a byte order mark or a meta element, at its start, where the
// engine finds it; a large file is never read whole to answer.
constexpr qint64 charset_judged_bytes = 64 * 1024;

// A page whose start is UTF-8 beyond plain ASCII is read as UTF-8, also
// when it declares nothing (the engine would guess another encoding): text
// in another Chinese encoding is hardly ever valid UTF-8, and a sequence
// cut by the end of the start is no error. A NUL byte marks UTF-16, which
// the engine finds by itself.
QByteArray content_type(const QString& path, QFile& file) {
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    QByteArray named = type.name().toUtf8();
    if (type.name() == u"text/html") {
        const QByteArray start = file.peek(charset_judged_bytes);
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString decoded = utf8(start);
        if (!utf8.hasError() && !start.contains('\0') &&
            std::any_of(start.begin(), start.end(), [](char byte) { return byte < 0; }))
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
        // Never destroyed: the engine's thread asks until the engine has ended.
        static const QStringList& inside =
            *new QStringList{QString::fromLatin1(lesson_page_scheme), "data", "blob", "about"};
        if (!inside.contains(info.requestUrl().scheme()))
            info.block(true);
    }
};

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
        refuse_download_links(*made);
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
    LessonPage(QWebEngineProfile* profile, const LessonPageView& view, const QString& host,
               QObject* parent)
        : QWebEnginePage(profile, parent), view_(view), host_(host) {}

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
        if (url == QUrl(QStringLiteral("about:blank")))
            return true;
        return url.host() == host_ && view_.allows_file(lesson_page_file(url));
    }

    // No box of a page shows: it would look like the program's own, with the
    // page's words in it. A page is answered as if the learner said no, but
    // the engine's question before leaving a page is answered yes, so that a
    // page cannot keep the learner on it.
    void javaScriptAlert(const QUrl&, const QString&) override {}
    bool javaScriptConfirm(const QUrl&, const QString& message) override {
        return message == QCoreApplication::translate(
                              "QWebEnginePage", "Are you sure you want to leave this page? Changes "
                                                "that you made may not be saved.");
    }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override {
        return false;
    }

  private:
    const LessonPageView& view_;
    const QString host_;
};

PageLoad page_load(QWebEngineLoadingInfo::LoadStatus status) {
    switch (status) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        return PageLoad::started;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        return PageLoad::stopped;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        return PageLoad::succeeded;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        break;
    }
    return PageLoad::failed;
}

class LessonPageWebView : public LessonPagePart {
  public:
    LessonPageWebView(LessonPageView& view, const QString& host, LessonPageEvents events)
        : host_(host), view_(new QWebEngineView(&view)) {
        views_by_host().insert(host_, &view);
        auto* page = new LessonPage(lesson_profile(), view, host_, view_);
        view_->setPage(page);
        view_->setContextMenuPolicy(Qt::NoContextMenu);
        install_page_click_bridge(*page, view, std::move(events.report));
        QObject::connect(page, &QWebEnginePage::loadingChanged, &view,
                         [load = std::move(events.load)](const QWebEngineLoadingInfo& info) {
                             load(page_load(info.status()));
                         });
        auto* layout = new QVBoxLayout(&view);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view_);
    }

    ~LessonPageWebView() override { views_by_host().remove(host_); }

    QWebEngineView* view() const override { return view_; }
    void load(const QUrl& address) override { view_->setUrl(address); }
    QUrl address() const override { return view_->url(); }

    void run_script(const QString& script) override {
        view_->page()->runJavaScript(script, QWebEngineScript::MainWorld);
    }

    void query(const QString& script, std::function<void(const QVariant&)> done) override {
        view_->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, std::move(done));
    }

    bool print(QPrinter& printer) override {
        std::optional<bool> printed;
        QEventLoop wait;
        const auto connection =
            QObject::connect(view_, &QWebEngineView::printFinished, &wait, [&](bool success) {
                printed = success;
                wait.quit();
            });
        view_->print(&printer);
        if (!printed)
            wait.exec();
        QObject::disconnect(connection);
        return printed.value_or(false);
    }

    void save(const QString& path) override {
        view_->page()->save(path, QWebEngineDownloadRequest::CompleteHtmlSaveFormat);
    }

    void page_setup() override {
        QPageSetupDialog dialog(&printer(), view_);
        dialog.exec();
    }

    void print_preview() override {
        QPrintPreviewDialog dialog(&printer(), view_);
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, view_,
                         [this](QPrinter* printer) { print(*printer); });
        dialog.exec();
    }

  private:
    // Made when first asked for, since a printer asks the print system.
    QPrinter& printer() {
        if (!printer_)
            printer_ = std::make_unique<QPrinter>();
        return *printer_;
    }

    const QString host_;
    QWebEngineView* const view_;
    std::unique_ptr<QPrinter> printer_;
};

} // namespace

void prepare_lesson_pages() {
    lesson_profile();
}

std::unique_ptr<LessonPagePart> make_lesson_page_part(LessonPageView& view, const QString& host,
                                                      LessonPageEvents events) {
    return std::make_unique<LessonPageWebView>(view, host, std::move(events));
}

} // namespace platform
