#include "platform/core/pulse_audio_output.h"

#include "platform/core/playable_format.h"
#include "platform/core/played_buffers.h"
#include "platform/core/pulse_connection.h"

#include <QByteArray>
#include <mutex>
#include <optional>
#include <pulse/pulseaudio.h>
#include <pulse/rtclock.h>

namespace platform {

namespace {

constexpr pa_usec_t pump_usec = 10'000;

pa_sample_format_t server_sample_format(SampleKind kind) {
    switch (kind) {
    case SampleKind::unsigned8:
        return PA_SAMPLE_U8;
    case SampleKind::signed16:
        return PA_SAMPLE_S16LE;
    case SampleKind::signed32:
        return PA_SAMPLE_S32LE;
    case SampleKind::float32:
        return PA_SAMPLE_FLOAT32LE;
    }
    return PA_SAMPLE_INVALID;
}

class PulseAudioOutput final : public AudioOutput {
  public:
    ~PulseAudioOutput() override { close(); }

    bool open(const WaveFormat& format) override {
        std::lock_guard device_lock(device_mutex_);
        close_stream();
        const auto sample = playable_sample_kind(format);
        if (!sample || format.channels > PA_CHANNELS_MAX)
            return false;
        connection_ = PulseConnection::connect();
        if (!connection_)
            return false;
        if (!start_stream({server_sample_format(*sample), format.samples_per_second,
                           static_cast<std::uint8_t>(format.channels)})) {
            connection_.reset();
            return false;
        }
        buffers_.reset(true, format.average_bytes_per_second);
        return true;
    }

    bool write(const QByteArray& sound) override { return buffers_.write(sound); }

    bool wait_played() override { return buffers_.wait_played(); }

    void set_paused(bool paused) override {
        std::lock_guard device_lock(device_mutex_);
        if (!connection_)
            return;
        PulseConnection::Lock lock(*connection_);
        if (pa_operation* cork = pa_stream_cork(stream_, paused ? 1 : 0, nullptr, nullptr))
            pa_operation_unref(cork);
    }

    void close() override {
        std::lock_guard device_lock(device_mutex_);
        close_stream();
    }

  private:
    // A stream on the open connection, fed by the pump from the loop's thread.
    bool start_stream(const pa_sample_spec& spec) {
        PulseConnection::Lock lock(*connection_);
        stream_ = pa_stream_new(connection_->context(), "sound", &spec, nullptr);
        if (!stream_)
            return false;
        // The server's own buffer length, and playing as soon as a frame has
        // come: a reading's first pieces start it, and after a gap it waits
        // for the next piece rather than dropping it.
        pa_buffer_attr attributes;
        attributes.maxlength = static_cast<std::uint32_t>(-1);
        attributes.tlength = static_cast<std::uint32_t>(-1);
        attributes.prebuf = static_cast<std::uint32_t>(pa_frame_size(&spec));
        attributes.minreq = static_cast<std::uint32_t>(-1);
        attributes.fragsize = static_cast<std::uint32_t>(-1);
        const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_INTERPOLATE_TIMING |
                                                          PA_STREAM_AUTO_TIMING_UPDATE);
        if (pa_stream_connect_playback(stream_, nullptr, &attributes, flags, nullptr, nullptr) <
                0 ||
            !connection_->wait_until([this] {
                const pa_stream_state_t state = pa_stream_get_state(stream_);
                return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
            }) ||
            pa_stream_get_state(stream_) != PA_STREAM_READY) {
            pa_stream_unref(stream_);
            stream_ = nullptr;
            return false;
        }
        pump_ = pa_context_rttime_new(connection_->context(), pa_rtclock_now() + pump_usec,
                                      &PulseAudioOutput::on_pump, this);
        return true;
    }

    void close_stream() {
        buffers_.reset(false);
        if (!connection_)
            return;
        {
            PulseConnection::Lock lock(*connection_);
            pa_threaded_mainloop_get_api(connection_->loop())->time_free(pump_);
            pump_ = nullptr;
            pa_stream_disconnect(stream_);
            pa_stream_unref(stream_);
            stream_ = nullptr;
        }
        connection_.reset();
    }

    // Runs on the loop's thread, under its lock: hands the server what it
    // has room for and tells from its clock which buffers have played.
    static void on_pump(pa_mainloop_api*, pa_time_event* event, const timeval*, void* self) {
        auto* output = static_cast<PulseAudioOutput*>(self);
        output->pump_sound();
        pa_context_rttime_restart(output->connection_->context(), event,
                                  pa_rtclock_now() + pump_usec);
    }

    void pump_sound() {
        pa_usec_t heard_usec = 0;
        const bool timed = pa_stream_get_time(stream_, &heard_usec) == 0;
        buffers_.pump(
            static_cast<qint64>(pa_stream_writable_size(stream_)),
            [this](const char* data, qint64 size) {
                return pa_stream_write(stream_, data, static_cast<std::size_t>(size), nullptr, 0,
                                       PA_SEEK_RELATIVE) == 0
                           ? size
                           : 0;
            },
            timed ? std::optional<qint64>(static_cast<qint64>(heard_usec)) : std::nullopt,
            [] { return false; });
    }

    // Keeps the stream in being while it is paused, resumed or closed from
    // another thread.
    std::mutex device_mutex_;
    std::unique_ptr<PulseConnection> connection_;
    pa_stream* stream_ = nullptr;
    pa_time_event* pump_ = nullptr;

    PlayedBuffers buffers_;
};

} // namespace

std::unique_ptr<AudioOutput> make_pulse_audio_output() {
    // Asked once: whether a server answers does not change within a run.
    static const bool answers = PulseConnection::connect() != nullptr;
    if (!answers)
        return nullptr;
    return std::make_unique<PulseAudioOutput>();
}

} // namespace platform
