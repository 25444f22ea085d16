/*
 * Keeps a failing event script from ending the program: an exception derived from std::exception
 * that leaves the script, such as the one raise_runtime_error throws, becomes a report and a false
 * return.
 */
#include "runtime_error.h"

#include "message_box.h"
#include "pointer.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

namespace platform {

void raise_runtime_error(const QString& what) {
    throw RuntimeError(what);
}

bool run_script(const QString& event_name, const std::function<void()>& script) {
    const bool on_window_thread =
        QCoreApplication::instance() && QThread::currentThread() == qApp->thread();
    // Null stands for no exception; an exception with an empty message gives an empty but non-null
    // string, so it still counts as a failure.
    QString failure;
    try {
        script();
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    // Done before the message box opens, and after good and failed scripts alike. A script on
    // another thread reports to stderr only.
    if (on_window_thread)
        restore_pointer_shape();
    if (failure.isNull())
        return true;
    const QString report = QStringLiteral("Error in %1: %2").arg(event_name, failure);
    std::fprintf(stderr, "%s\n", qPrintable(report));
    if (on_window_thread)
        message_box(QStringLiteral("Runtime error"), report, MessageIcon::StopSign);
    return false;
}

} // namespace platform
