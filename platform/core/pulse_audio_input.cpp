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

class PulseAudioInput final : public AudioInput {
  public:
    explicit PulseAudioInput(std::unique_ptr<PulseConnection> connection)
        : connection_(std::move(connection)) {}
    ~PulseAudioInput() override { close(); }

    bool open(const WaveFormat& format) override {
        close_stream();
        if (format.format_tag != 1 || format.bits_per_sample != 16 || format.channels == 0 ||
            format.channels > PA_CHANNELS_MAX)
            return false;
        if (!connection_)
            connection_ = PulseConnection::connect();
        if (!connection_ || !start_stream({PA_SAMPLE_S16LE, format.samples_per_second,
                                           static_cast<std::uint8_t>(format.channels)})) {
            close();
            return false;
        }
        return true;
    }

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
        if (!stream_)
            return;
        PulseConnection::Lock lock(*connection_);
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
    bool start_stream(const pa_sample_spec& spec) {
        PulseConnection::Lock lock(*connection_);
        gone_ = false;
        stream_ = pa_stream_new(connection_->context(), "recording", &spec, nullptr);
        if (!stream_)
            return false;
        pa_stream_set_read_callback(stream_, &PulseAudioInput::on_read, this);
        pa_stream_set_state_callback(stream_, &PulseAudioInput::on_stream_state, this);
        pa_context_set_state_callback(connection_->context(), &PulseAudioInput::on_context_state,
                                      this);
        pa_buffer_attr attributes;
        attributes.maxlength = static_cast<std::uint32_t>(-1);
        attributes.tlength = static_cast<std::uint32_t>(-1);
        attributes.prebuf = static_cast<std::uint32_t>(-1);
        attributes.minreq = static_cast<std::uint32_t>(-1);
        attributes.fragsize = static_cast<std::uint32_t>(pa_usec_to_bytes(piece_usec, &spec));
        if (pa_stream_connect_record(stream_, nullptr, &attributes, PA_STREAM_ADJUST_LATENCY) < 0 ||
            !connection_->wait_ready(stream_)) {
            forget_stream();
            return false;
        }
        return true;
    }

    void close_stream() {
        if (!stream_)
            return;
        PulseConnection::Lock lock(*connection_);
        forget_stream();
    }

    // Under the loop's lock: the callbacks go first, so that our own
    // disconnect does not count as the stream going away.
    void forget_stream() {
        pa_context_set_state_callback(connection_->context(), nullptr, nullptr);
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_set_read_callback(stream_, nullptr, nullptr);
        if (pa_stream_get_state(stream_) == PA_STREAM_READY)
            pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
        stream_ = nullptr;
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
        const pa_stream_state_t state = pa_stream_get_state(stream);
        if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED)
            static_cast<PulseAudioInput*>(self)->gone_ = true;
    }

    static void on_context_state(pa_context* context, void* self) {
        if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context)))
            static_cast<PulseAudioInput*>(self)->gone_ = true;
    }

    std::unique_ptr<PulseConnection> connection_;
    pa_stream* stream_ = nullptr;
    std::atomic<bool> gone_ = false;
    std::mutex gathered_mutex_;
    QByteArray gathered_;
};

} // namespace

std::unique_ptr<AudioInput> make_pulse_audio_input() {
    // Asked at every recording: a server that went away may be back.
    std::unique_ptr<PulseConnection> connection = PulseConnection::connect();
    if (!connection)
        return nullptr;
    return std::make_unique<PulseAudioInput>(std::move(connection));
}

} // namespace platform
