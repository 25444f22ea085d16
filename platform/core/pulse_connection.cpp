/*
 * Connects to the sound server on a thread of the connection's own, without waiting for the
 * answer. begin() builds the loop and the context, starts both, and hands the object over only if
 * each step worked.
 */
#include "platform/core/pulse_connection.h"

#include <QByteArray>
#include <QCoreApplication>
#include <pulse/rtclock.h>

namespace platform {

namespace {

QByteArray client_name() {
    const QString name =
        QCoreApplication::instance() ? QCoreApplication::applicationName() : QString();
    return name.isEmpty() ? QByteArrayLiteral("morivanta") : name.toUtf8();
}

} // namespace

std::unique_ptr<PulseConnection> PulseConnection::begin() {
    auto made = std::unique_ptr<PulseConnection>(new PulseConnection);
    return made->started() ? std::move(made) : nullptr;
}

PulseConnection::PulseConnection() : loop_(pa_threaded_mainloop_new()) {}

PulseConnection::~PulseConnection() {
    // The thread stops first, so no callback can run while the context is taken down without the
    // lock; the loop goes last, as the context uses its API.
    pa_threaded_mainloop_stop(loop_);
    if (context_) {
        pa_context_disconnect(context_);
        pa_context_unref(context_);
    }
    pa_threaded_mainloop_free(loop_);
}

// A local socket that is missing or refuses fails the connect itself.
bool PulseConnection::started() {
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), client_name().constData());
    // A failed step cleans up nothing here: begin() drops the object, and the destructor does it.
    return context_ &&
           pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0 &&
           pa_threaded_mainloop_start(loop_) >= 0;
}

pa_time_event* PulseConnection::answer_deadline(pa_time_event_cb_t expired, void* userdata) const {
    // The timer takes a point on PulseAudio's own clock, in microseconds: 2 s becomes now +
    // 2,000,000.
    const auto wait = std::chrono::duration_cast<std::chrono::microseconds>(answer_wait);
    return pa_context_rttime_new(context_, pa_rtclock_now() + static_cast<pa_usec_t>(wait.count()),
                                 expired, userdata);
}

} // namespace platform
