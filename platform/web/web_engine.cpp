#include "platform/web/web_engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <atomic>
#include <dlfcn.h>

namespace platform {

namespace {

WebEngineModule*& registered_module() {
    static WebEngineModule* module = nullptr;
    return module;
}

std::atomic<bool> engine_shutdown_begun{false};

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

void watch_for_web_engine_shutdown() {
    static const bool watched = (qAddPostRoutine([] { engine_shutdown_begun = true; }), true);
    (void)watched;
}

bool web_engine_shutdown_begun() {
    return engine_shutdown_begun;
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
