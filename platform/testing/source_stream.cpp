/*
 * Connects to a PulseAudio server and passes on what one of its sources records. The constructor
 * starts the loop thread, waits under the loop's lock for the context to become ready or fail, and
 * makes the stream only when it is ready. From then on the read callback calls `take_` on the loop
 * thread, and destruction stops that thread before it frees what the callback uses.
 */
#include "platform/testing/source_stream.h"

#include <pulse/pulseaudio.h>
#include <thread>
#include <utility>

namespace testing_support {

// The server's own client library on a main loop thread of its own; the
// stream's callbacks run there.
struct SourceStream::Connection {
    pa_threaded_mainloop* loop = pa_threaded_mainloop_new();
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;

    ~Connection() {
        // Joins the loop thread, so no callback runs during the releases below and they need no
        // lock. The caller must not hold the loop's lock here.
        pa_threaded_mainloop_stop(loop);
        if (stream)
            pa_stream_unref(stream);
        if (context) {
            pa_context_disconnect(context);
            pa_context_unref(context);
        }
        pa_threaded_mainloop_free(loop);
    }
};

SourceStream::SourceStream(const QByteArray& server, const char* source, Take take)
    : take_(std::move(take)), connection_(std::make_unique<Connection>()) {
    Connection& c = *connection_;
    c.context = pa_context_new(pa_threaded_mainloop_get_api(c.loop), "arrival recorder");
    pa_context_connect(c.context, server.constData(), PA_CONTEXT_NOAUTOSPAWN, nullptr);
    pa_threaded_mainloop_start(c.loop);
    pa_threaded_mainloop_lock(c.loop);
    // The context becomes ready or fails within the server's answer.
    while (pa_context_get_state(c.context) != PA_CONTEXT_READY &&
           PA_CONTEXT_IS_GOOD(pa_context_get_state(c.context))) {
        // The loop thread needs this lock to handle the server's answer, so it is let go during
        // the sleep.
        pa_threaded_mainloop_unlock(c.loop);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        pa_threaded_mainloop_lock(c.loop);
    }
    if (pa_context_get_state(c.context) == PA_CONTEXT_READY) {
        const pa_sample_spec spec{PA_SAMPLE_S16LE, rate, 1};
        c.stream = pa_stream_new(c.context, "arrivals", &spec, nullptr);
        pa_stream_set_read_callback(
            c.stream,
            [](pa_stream* stream, size_t, void* self) {
                const void* data = nullptr;
                size_t bytes = 0;
                while (pa_stream_readable_size(stream) > 0 &&
                       pa_stream_peek(stream, &data, &bytes) == 0 && bytes > 0) {
                    // A hole in the recording comes as null data with a size above 0: nothing is
                    // taken, but it must still be dropped to reach the next piece.
                    if (data)
                        static_cast<SourceStream*>(self)->take_(static_cast<const char*>(data),
                                                                bytes, Clock::now());
                    pa_stream_drop(stream);
                }
            },
            this);
        // Pieces of 5 ms, without PA_STREAM_ADJUST_LATENCY: no latency asked.
        pa_buffer_attr attributes{};
        attributes.maxlength = static_cast<uint32_t>(-1);
        // In whole numbers 44100 / 200 is 220 samples, so 440 bytes.
        attributes.fragsize = rate / 200 * 2;
        pa_stream_connect_record(c.stream, source, &attributes, PA_STREAM_NOFLAGS);
    }
    pa_threaded_mainloop_unlock(c.loop);
}

// Members go in reverse order, so `connection_` ends the loop thread while `take_` still exists.
SourceStream::~SourceStream() = default;

} // namespace testing_support
