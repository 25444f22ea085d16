#include "platform/lesson_page_scheme.h"
#include "platform/web_addresses.h"
#include "platform/web_engine_parts.h"

#include <QQuickWindow>
#include <QWebEngineUrlScheme>

namespace platform {

namespace {

// Both before the engine's first profile, which closes the list of schemes.
void register_schemes() {
    // A scheme the engine knows is navigated to through the page, which hands
    // it over; an unknown one would be dropped before.
    QWebEngineUrlScheme::registerScheme(QWebEngineUrlScheme(download_link_scheme));
    QWebEngineUrlScheme lesson(lesson_page_scheme);
    lesson.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // Cross-origin sharing on, so that a page may read its own view's files
    // with XMLHttpRequest and fetch; the view's server refuses other origins.
    lesson.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(lesson);
}

class WebEngine : public WebEngineModule {
  public:
    // Runs as the module loads, so before any view of the engine exists.
    WebEngine() {
        register_schemes();
        // Peer connections send outside the request path that the lesson
        // views check: they send no UDP at all.
        QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        flags += " --force-webrtc-ip-handling-policy=disable_non_proxied_udp";
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
        // As the engine asks when it loads before the application object;
        // without a graphics card prepare_web_engine() chose software drawing.
        if (has_graphics_card())
            QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGLRhi);
        register_web_engine(*this);
    }

    std::unique_ptr<WebBrowserPart> make_browser(WebBrowser& browser) override {
        return make_web_browser_part(browser);
    }

    std::unique_ptr<LessonPagePart> make_lesson_page(LessonPageView& view, const QString& host,
                                                     LessonPageEvents events) override {
        return make_lesson_page_part(view, host, std::move(events));
    }
};

WebEngine module;

} // namespace

} // namespace platform
