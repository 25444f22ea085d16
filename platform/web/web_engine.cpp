#include "platform/web/web_engine.h"
#include "platform/web/web_engine_start.h"
#include "platform/web/web_engine_started.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <dlfcn.h>
#include <utility>

namespace platform {

namespace {

WebEngineModule*& registered_module() {
    static WebEngineModule* module = nullptr;
    return module;
}

// Set before any view is made, as the test main starts.
void (*start_watcher)() = nullptr;

// The module sits beside this library in the application folder; through
// this library's own path it is found also by the tests and benchmarks,
// which run from folders of their own.
QString module_path() {
    static const char here = 0;
    Dl_info found{};
    dladdr(&here, &found);
    return QFileInfo(QString::fromLocal8Bit(found.dli_fname))
        .dir()
        .filePath(QStringLiteral(MORIVANTA_WEB_ENGINE_MODULE));
}

} // namespace

// Drivers of graphics cards give the system a render node; OpenGL without one
// is drawn by the processor.
bool has_graphics_card() {
    return !QDir(QStringLiteral("/dev/dri"))
                .entryList({QStringLiteral("renderD*")}, QDir::System)
                .isEmpty();
}

void register_web_engine(WebEngineModule& module) {
    registered_module() = &module;
}

void watch_web_engine_start(void (*watcher)()) {
    start_watcher = watcher;
}

void web_engine_made_view() {
    static bool told = false;
    if (start_watcher && !std::exchange(told, true))
        start_watcher();
}

bool web_engine_loaded() {
    return registered_module() != nullptr;
}

WebEngineModule& web_engine() {
    if (!registered_module()) {
        // Never through the library search path, so that it is always the
        // module built with this library.
        QLibrary module(module_path());
        if (!module.load() || !registered_module())
            qFatal("The web engine module could not be loaded: %s",
                   qPrintable(module.errorString()));
    }
    return *registered_module();
}

} // namespace platform
