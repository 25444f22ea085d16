#include "platform/core/pulse_audio_input.h"

#include "platform/core/pulse_connection.h"

#include <QByteArray>
#include <atomic>
#include <mutex>
#include <pulse/pulseaudio.h>

namespace platform {

namespace {

// The server hands the sound on in pieces of this length.
constexpr pa_usec_t piece_usec = 20'000;

// Driven by the server's notices, as the output is: an open starts
// connecting and returns; the stream follows once the server answers, and
// the loop's own timer ends the input when the stream is not ready within
// the server's time to answer.
class PulseAudioInput final : public AudioInput {
  public:
    explicit PulseAudioInput(std::unique_ptr<PulseConnection> connection)
        : connection_(std::move(connection)) {}
    ~PulseAudioInput() override { close(); }

    bool open(const WaveFormat& format) override {
        close_stream();
        if (format.format_tag != 1 || format.bits_per_sample != 16 || format.channels == 0 ||
            format.channels > PA_CHANNELS_MAX) {
            close();
            return false;
        }
        if (!connection_)
            connection_ = PulseConnection::begin();
        if (!connection_)
            return false;
        spec_ = {PA_SAMPLE_S16LE, format.samples_per_second,
                 static_cast<std::uint8_t>(format.channels)};
        PulseConnection::Lock lock(*connection_);
        if (!start_connecting()) {
            forget_stream();
            return false;
        }
        return true;
    }

    bool ready() override { return ready_; }

    qint64 available() override {
        std::lock_guard lock(gathered_mutex_);
        return gathered_.size();
    }

    QByteArray take(qint64 most) override {
        std::lock_guard lock(gathered_mutex_);
        QByteArray taken = gathered_.left(most);
        gathered_.remove(0, taken.size());
        return taken;
    }

    void set_paused(bool paused) override {
        if (!connection_)
            return;
        PulseConnection::Lock lock(*connection_);
        paused_ = paused;
        // A stream on its way starts as the pause then stands.
        if (!ready_)
            return;
        if (pa_operation* cork = pa_stream_cork(stream_, paused ? 1 : 0, nullptr, nullptr))
            pa_operation_unref(cork);
    }

    bool gone() override { return gone_; }

    void close() override {
        close_stream();
        connection_.reset();
        std::lock_guard lock(gathered_mutex_);
        gathered_.clear();
    }

  private:
    // Under the loop's lock.
    bool start_connecting() {
        pa_context* context = connection_->context();
        gone_ = false;
        ready_ = false;
        paused_ = false;
        deadline_ = connection_->answer_deadline(&PulseAudioInput::on_deadline, this);
        if (!deadline_)
            return false;
        pa_context_set_state_callback(context, &PulseAudioInput::on_context_state, this);
        // It may have answered before it had anyone to tell.
        on_context_state(context, this);
        return true;
    }

    void start_stream() {
        if (stream_)
            return;
        stream_ = pa_stream_new(connection_->context(), "recording", &spec_, nullptr);
        if (!stream_) {
            fail();
            return;
        }
        pa_stream_set_read_callback(stream_, &PulseAudioInput::on_read, this);
        pa_stream_set_state_callback(stream_, &PulseAudioInput::on_stream_state, this);
        pa_buffer_attr attributes;
        attributes.maxlength = static_cast<std::uint32_t>(-1);
        attributes.tlength = static_cast<std::uint32_t>(-1);
        attributes.prebuf = static_cast<std::uint32_t>(-1);
        attributes.minreq = static_cast<std::uint32_t>(-1);
        attributes.fragsize = static_cast<std::uint32_t>(pa_usec_to_bytes(piece_usec, &spec_));
        const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY |
                                                          (paused_ ? PA_STREAM_START_CORKED : 0));
        if (pa_stream_connect_record(stream_, nullptr, &attributes, flags) < 0)
            fail();
    }

    void close_stream() {
        if (!connection_)
            return;
        PulseConnection::Lock lock(*connection_);
        forget_stream();
    }

    // Under the loop's lock: the callbacks go first, so that our own
    // disconnect does not count as the stream going away.
    void forget_stream() {
        pa_context_set_state_callback(connection_->context(), nullptr, nullptr);
        if (deadline_)
            pa_threaded_mainloop_get_api(connection_->loop())->time_free(deadline_);
        deadline_ = nullptr;
        ready_ = false;
        if (!stream_)
            return;
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_set_read_callback(stream_, nullptr, nullptr);
        if (pa_stream_get_state(stream_) == PA_STREAM_READY)
            pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
        stream_ = nullptr;
    }

    // Under the loop's lock: nothing more comes.
    void fail() {
        gone_ = true;
        if (deadline_)
            pa_context_rttime_restart(connection_->context(), deadline_, PA_USEC_INVALID);
    }

    // The callbacks run on the loop's thread, under its lock.
    static void on_read(pa_stream* stream, size_t, void* self) {
        auto* input = static_cast<PulseAudioInput*>(self);
        const void* data = nullptr;
        size_t bytes = 0;
        while (pa_stream_readable_size(stream) > 0 && pa_stream_peek(stream, &data, &bytes) == 0 &&
               bytes > 0) {
            // A hole in the sound (no data) is skipped, as the server does.
            if (data) {
                std::lock_guard lock(input->gathered_mutex_);
                input->gathered_.append(static_cast<const char*>(data),
                                        static_cast<qsizetype>(bytes));
            }
            pa_stream_drop(stream);
        }
    }

    static void on_stream_state(pa_stream* stream, void* self) {
        auto* input = static_cast<PulseAudioInput*>(self);
        const pa_stream_state_t state = pa_stream_get_state(stream);
        if (state == PA_STREAM_READY) {
            pa_context_rttime_restart(input->connection_->context(), input->deadline_,
                                      PA_USEC_INVALID);
            input->ready_ = true;
        } else if (!PA_STREAM_IS_GOOD(state)) {
            input->fail();
        }
    }

    static void on_context_state(pa_context* context, void* self) {
        auto* input = static_cast<PulseAudioInput*>(self);
        const pa_context_state_t state = pa_context_get_state(context);
        if (state == PA_CONTEXT_READY)
            input->start_stream();
        else if (!PA_CONTEXT_IS_GOOD(state))
            input->fail();
    }

    // A server that took the connection and has not made the stream ready
    // in all this time is as good as gone.
    static void on_deadline(pa_mainloop_api*, pa_time_event*, const timeval*, void* self) {
        auto* input = static_cast<PulseAudioInput*>(self);
        if (!input->ready_)
            input->fail();
    }

    std::unique_ptr<PulseConnection> connection_;
    pa_sample_spec spec_{};
    pa_stream* stream_ = nullptr;
    pa_time_event* deadline_ = nullptr; // until the stream is ready
    bool paused_ = false;
    std::atomic<bool> ready_ = false;
    std::atomic<bool> gone_ = false;
    std::mutex gathered_mutex_;
    QByteArray gathered_;
};

} // namespace

std::unique_ptr<AudioInput> make_pulse_audio_input() {
    // Asked at every recording: a server that went away may be back.
    std::unique_ptr<PulseConnection> connection = PulseConnection::begin();
    if (!connection)
        return nullptr;
    return std::make_unique<PulseAudioInput>(std::move(connection));
}

} // namespace platform
