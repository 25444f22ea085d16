#pragma once

// The web engine sits in a module of its own, `morivanta_platform_web_engine`,
// loaded from the application folder the first time a view of web pages is
// made, so that a program starts without loading the engine's libraries and
// a window without pages never loads them. `WebBrowser` and `LessonPageView`
// are thin: each makes its part from the module and forwards to it.

#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>

class QPrinter;
class QWebEngineView;

namespace platform {

class LessonPageView;
class WebBrowser;

// True where a graphics card draws OpenGL (the system has its render node);
// elsewhere views are drawn by the processor without OpenGL.
bool has_graphics_card();

// The engine's part of a `WebBrowser`: its view, filling the browser.
class WebBrowserPart {
  public:
    virtual ~WebBrowserPart() = default;
    virtual QWebEngineView* view() const = 0;
    virtual void load(const QUrl& address) = 0;
    virtual QUrl address() const = 0;
    // From now on every frame of the pages shown has the page click bridge,
    // whose reports reach `take` unchecked.
    virtual void install_click_bridge(std::function<void(const QVariantMap&)> take) = 0;
    // From now on every new window and download that a page asks for reaches
    // `ask` in its place, and nothing of them the desktop.
    virtual void send_outside_to(std::function<void(const QUrl&)> ask) = 0;
};

// How a lesson page's load goes, as the engine reports it.
enum class PageLoad { started, stopped, failed, succeeded };

// What the engine's part of a `LessonPageView` tells the view.
struct LessonPageEvents {
    std::function<void(PageLoad)> load;
    // A report of the page click bridge, unchecked.
    std::function<void(const QVariantMap&)> report;
};

// The engine's part of a `LessonPageView`: its view, filling the view, which
// serves the pages of `lesson://<host>/` from the files the view allows.
class LessonPagePart {
  public:
    virtual ~LessonPagePart() = default;
    virtual QWebEngineView* view() const = 0;
    virtual void load(const QUrl& address) = 0;
    virtual QUrl address() const = 0;
    // Among the page's own scripts, result unused.
    virtual void run_script(const QString& script) = 0;
    // Out of the page scripts' reach; `done` gets the result.
    virtual void query(const QString& script, std::function<void(const QVariant&)> done) = 0;
    virtual bool print(QPrinter& printer) = 0;
    virtual void save(const QString& path) = 0;
    // The browser's dialogs, each asking the learner first.
    virtual void page_setup() = 0;
    virtual void print_preview() = 0;
};

// What the module makes.
class WebEngineModule {
  public:
    virtual ~WebEngineModule() = default;
    virtual std::unique_ptr<WebBrowserPart> make_browser(WebBrowser& browser) = 0;
    virtual std::unique_ptr<LessonPagePart>
    make_lesson_page(LessonPageView& view, const QString& host, LessonPageEvents events) = 0;
    // Starts the engine itself and the lesson pages' profile, which the
    // first view would otherwise start.
    virtual void start() = 0;
};

// The module hands itself over as it is loaded.
void register_web_engine(WebEngineModule& module);

// The module, loaded the first time it is asked for; a program whose folder
// lacks it ends with a message saying so, since no page could be shown.
WebEngineModule& web_engine();

} // namespace platform
