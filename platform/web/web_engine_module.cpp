#include "platform/core/shutdown.h"
#include "platform/web/engine_switches.h"
#include "platform/web/lesson_page_scheme.h"
#include "platform/web/network_gate.h"
#include "platform/web/service_site.h"
#include "platform/web/web_addresses.h"
#include "platform/web/web_engine_parts.h"
#include "platform/web/web_engine_started.h"

#include <QCoreApplication>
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

// Every connection of the engine, whichever view, page, frame or worker
// asked for it, goes through the gate, which lets through only web requests
// to the service; loopback addresses are not exempt. What a proxy cannot
// carry is off: QUIC and with it WebTransport, and peer connections over
// UDP, so that a peer connection reaches its servers over TCP through the
// gate. The engine looks no name up: the gate gets the names of connections
// through it, and every other name (a peer connection's servers and
// candidates, ".local" ones by multicast too) is not found; only the gate's
// own address is kept. Shared workers are off, since their sockets pass
// nothing a lesson view could refuse.
QStringList network_switches(quint16 gate_port) {
    return {QStringLiteral("--proxy-server=socks5://127.0.0.1:%1").arg(gate_port),
            QStringLiteral("--proxy-bypass-list=<-loopback>"),
            QStringLiteral("--disable-quic"),
            QStringLiteral("--force-webrtc-ip-handling-policy=disable_non_proxied_udp"),
            QStringLiteral("--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1"),
            QStringLiteral("--disable-blink-features=SharedWorker")};
}

// The learner's switches for the engine, as far as they leave the client's
// whole, then the client's, which come last so that they hold.
void set_engine_switches(quint16 gate_port) {
    const EngineSwitches switches = engine_switches(
        qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS"), network_switches(gate_port));
    for (const QString& dropped : switches.dropped)
        qWarning("QTWEBENGINE_CHROMIUM_FLAGS: left out %s", qUtf8Printable(dropped));
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", switches.text);
}

// Never destroyed, as the module is never unloaded: the gate itself ends,
// with its thread, when the program ends its parts.
std::unique_ptr<NetworkGate>& network_gate() {
    static auto* const gate = new std::unique_ptr<NetworkGate>;
    return *gate;
}

class WebEngine : public WebEngineModule {
  public:
    // Runs as the module loads, so before any view of the engine exists.
    WebEngine() {
        register_schemes();
        network_gate() = std::make_unique<NetworkGate>([](const QString& host, int port) {
            if (!service_site_allows(host, port))
                return GateAllows::nothing;
            return service_site_uses_tls() ? GateAllows::tls : GateAllows::http;
        });
        end_with_program(LongLivedPart::network_gate, [] { network_gate().reset(); });
        // A debugging port of the engine would let every local account read
        // and drive the learner's pages.
        qunsetenv("QTWEBENGINE_REMOTE_DEBUGGING");
        set_engine_switches(network_gate()->port());
        // As the engine asks when it loads before the application object;
        // without a graphics card prepare_web_engine() chose software drawing.
        if (has_graphics_card())
            QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGLRhi);
        register_web_engine(*this);
    }

    std::unique_ptr<WebBrowserPart> make_browser(WebBrowser& browser) override {
        std::unique_ptr<WebBrowserPart> part = make_web_browser_part(browser);
        web_engine_made_view();
        return part;
    }

    std::unique_ptr<LessonPagePart> make_lesson_page(LessonPageView& view, const QString& host,
                                                     LessonPageEvents events) override {
        std::unique_ptr<LessonPagePart> part = make_lesson_page_part(view, host, std::move(events));
        web_engine_made_view();
        return part;
    }

    void start() override {
        prepare_lesson_pages();
        web_engine_made_view();
    }
};

// Made as the module loads and never destroyed, as the module is never
// unloaded: a view may still ask for it as the application object goes.
[[maybe_unused]] WebEngine* const module = new WebEngine;

} // namespace

} // namespace platform
