/*
 * Runs scripts so that a std::exception thrown in one ends that script and not the program.
 * raise_runtime_error() throws, run_script() catches, reports on stderr and returns false; the
 * hooks tell the window side.
 */
#include "platform/core/runtime_error.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

namespace platform {

namespace {
ScriptBoundaryHooks& boundary_hooks() {
    // Never destroyed: a script may still run as the program ends.
    static ScriptBoundaryHooks& hooks = *new ScriptBoundaryHooks;
    return hooks;
}
} // namespace

void raise_runtime_error(const QString& what) {
    throw RuntimeError(what);
}

// No lock guards the hooks, so set them before another thread runs scripts.
void set_script_boundary_hooks(ScriptBoundaryHooks hooks) {
    boundary_hooks() = std::move(hooks);
}

bool run_script(const QString& event_name, const std::function<void()>& script) {
    const bool on_window_thread =
        QCoreApplication::instance() && QThread::currentThread() == qApp->thread();
    // Stays null unless the script throws, which is how success is told below.
    QString failure;
    try {
        script();
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    const ScriptBoundaryHooks& hooks = boundary_hooks();
    // Called after a failed script too, and before its error is shown; scripts on other threads
    // call neither hook.
    if (on_window_thread && hooks.script_ended)
        hooks.script_ended();
    if (failure.isNull())
        return true;
    const QString report = QStringLiteral("Error in %1: %2").arg(event_name, failure);
    std::fprintf(stderr, "%s\n", qPrintable(report));
    if (on_window_thread && hooks.show_error)
        hooks.show_error(report);
    return false;
}

} // namespace platform
