#include "platform/core/pulse_audio_output.h"

#include "platform/core/playable_format.h"
#include "platform/core/played_buffers.h"
#include "platform/core/pulse_connection.h"

#include <QByteArray>
#include <algorithm>
#include <mutex>
#include <pulse/pulseaudio.h>
#include <pulse/rtclock.h>

namespace platform {

namespace {

// While a buffer waits to be heard the server is asked this often where
// the stream is; in between its last answer runs on with the clock.
constexpr pa_usec_t refresh_usec = 100'000;
constexpr pa_usec_t confirm_usec = 20'000;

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

// Microseconds from `from` to `to`, negative when `to` came first.
double usec_between(const timeval& from, const timeval& to) {
    return (static_cast<double>(to.tv_sec) - static_cast<double>(from.tv_sec)) * 1e6 +
           (static_cast<double>(to.tv_usec) - static_cast<double>(from.tv_usec));
}

// The stream is driven by the server's own notices: the context's and the
// stream's state, its requests for more, its underflow and its timing
// answers. One timer runs only while a buffer waits to be heard, another
// only until the stream is ready.
class PulseAudioOutput final : public ServerAudioOutput {
  public:
    ~PulseAudioOutput() override { close(); }

    bool open(const WaveFormat& format) override {
        std::lock_guard device_lock(device_mutex_);
        close_stream();
        connection_ = PulseConnection::begin();
        found_server_ = connection_ != nullptr;
        if (!connection_)
            return false;
        const auto sample = playable_sample_kind(format);
        if (!sample || format.channels > PA_CHANNELS_MAX) {
            connection_.reset();
            return false;
        }
        spec_ = {server_sample_format(*sample), format.samples_per_second,
                 static_cast<std::uint8_t>(format.channels)};
        bytes_per_second_ = static_cast<double>(pa_bytes_per_second(&spec_));
        buffers_.reset(true, bytes_per_second_, static_cast<int>(pa_frame_size(&spec_)));
        bool started = false;
        {
            PulseConnection::Lock lock(*connection_);
            started = start_connecting();
            if (!started)
                drop_stream();
        }
        if (!started) {
            buffers_.reset(false);
            connection_.reset();
        }
        return started;
    }

    bool found_server() const override { return found_server_; }

    bool write(const QByteArray& sound) override {
        std::lock_guard device_lock(device_mutex_);
        if (!buffers_.write(sound))
            return false;
        PulseConnection::Lock lock(*connection_);
        feed();
        return true;
    }

    bool wait_played() override { return buffers_.wait_played(); }

    void set_paused(bool paused) override {
        std::lock_guard device_lock(device_mutex_);
        if (!connection_)
            return;
        PulseConnection::Lock lock(*connection_);
        if (paused == paused_)
            return;
        paused_ = paused;
        hold();
        // A stream still on its way starts as the pause then stands.
        if (!ready())
            return;
        // What the server said before the pause no longer tells where the
        // stream is after it.
        pa_gettimeofday(&timing_after_);
        cork(paused);
        ask_timing();
        schedule();
    }

    void close() override {
        std::lock_guard device_lock(device_mutex_);
        close_stream();
    }

    void end_of_sound() override {
        std::lock_guard device_lock(device_mutex_);
        if (!connection_)
            return;
        buffers_.end_of_sound();
        // The last buffer now waits for the server's answers.
        PulseConnection::Lock lock(*connection_);
        ending_ = true;
        drain_when_all_written();
        schedule();
    }

  private:
    // Under the loop's lock: the stream follows once the server answers, and
    // the server has the wait for it to be ready.
    bool start_connecting() {
        pa_context* context = connection_->context();
        paused_ = false;
        started_corked_ = false;
        ending_ = false;
        drain_asked_ = false;
        drained_ = false;
        timing_after_ = {};
        hold();
        timer_ = pa_context_rttime_new(context, PA_USEC_INVALID, &PulseAudioOutput::on_timer, this);
        deadline_ = connection_->answer_deadline(&PulseAudioOutput::on_deadline, this);
        if (!timer_ || !deadline_)
            return false;
        pa_context_set_state_callback(context, &PulseAudioOutput::on_context_state, this);
        // It may have answered before it had anyone to tell.
        on_context_state(context, this);
        return true;
    }

    void start_stream() {
        if (stream_)
            return;
        stream_ = pa_stream_new(connection_->context(), "sound", &spec_, nullptr);
        if (!stream_) {
            fail();
            return;
        }
        pa_stream_set_state_callback(stream_, &PulseAudioOutput::on_state, this);
        pa_stream_set_write_callback(stream_, &PulseAudioOutput::on_write, this);
        pa_stream_set_underflow_callback(stream_, &PulseAudioOutput::on_change, this);
        pa_stream_set_moved_callback(stream_, &PulseAudioOutput::on_change, this);
        pa_stream_set_suspended_callback(stream_, &PulseAudioOutput::on_change, this);
        // The server's own buffer length, latency and prebuffering, as its
        // own player asks, and never triggered: the stream starts once the
        // prebuffering is in or the end of the sound is told (feed), so it
        // starts with enough in hand to run on. A stream triggered with the
        // first piece of a reading ran dry as the next came, and a sink that
        // mixes ahead then lost most of the reading.
        pa_buffer_attr attributes;
        attributes.maxlength = static_cast<std::uint32_t>(-1);
        attributes.tlength = static_cast<std::uint32_t>(-1);
        attributes.prebuf = static_cast<std::uint32_t>(-1);
        attributes.minreq = static_cast<std::uint32_t>(-1);
        attributes.fragsize = static_cast<std::uint32_t>(-1);
        started_corked_ = paused_;
        if (pa_stream_connect_playback(stream_, nullptr, &attributes,
                                       paused_ ? PA_STREAM_START_CORKED : PA_STREAM_NOFLAGS,
                                       nullptr, nullptr) < 0)
            fail();
    }

    void stream_ready() {
        pa_context_rttime_restart(connection_->context(), deadline_, PA_USEC_INVALID);
        if (paused_ != started_corked_)
            cork(paused_);
        hold();
        feed();
        schedule();
    }

    void close_stream() {
        buffers_.reset(false);
        if (!connection_)
            return;
        {
            PulseConnection::Lock lock(*connection_);
            drop_stream();
        }
        connection_.reset();
    }

    // Under the loop's lock. The stream's pending timing questions go with
    // it unanswered.
    void drop_stream() {
        pa_context_set_state_callback(connection_->context(), nullptr, nullptr);
        const pa_mainloop_api* api = pa_threaded_mainloop_get_api(connection_->loop());
        for (pa_time_event** event : {&timer_, &deadline_}) {
            if (*event)
                api->time_free(*event);
            *event = nullptr;
        }

        if (!stream_)
            return;
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_set_write_callback(stream_, nullptr, nullptr);
        pa_stream_set_underflow_callback(stream_, nullptr, nullptr);
        pa_stream_set_moved_callback(stream_, nullptr, nullptr);
        pa_stream_set_suspended_callback(stream_, nullptr, nullptr);
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
        stream_ = nullptr;
    }

    // The rest of these run under the loop's lock, most on its thread.

    static void on_context_state(pa_context* context, void* self) {
        auto* output = static_cast<PulseAudioOutput*>(self);
        const pa_context_state_t state = pa_context_get_state(context);
        if (state == PA_CONTEXT_READY)
            output->start_stream();
        else if (!PA_CONTEXT_IS_GOOD(state))
            output->fail();
    }

    static void on_state(pa_stream* stream, void* self) {
        auto* output = static_cast<PulseAudioOutput*>(self);
        const pa_stream_state_t state = pa_stream_get_state(stream);
        if (state == PA_STREAM_READY)
            output->stream_ready();
        // A server that went away, or a stream it ended, ends every wait.
        else if (!PA_STREAM_IS_GOOD(state))
            output->fail();
    }

    // A server that took the connection and has not made the stream ready
    // in all this time is as good as gone.
    static void on_deadline(pa_mainloop_api*, pa_time_event*, const timeval*, void* self) {
        auto* output = static_cast<PulseAudioOutput*>(self);
        if (!output->ready())
            output->fail();
    }

    static void on_write(pa_stream*, size_t, void* self) {
        static_cast<PulseAudioOutput*>(self)->feed();
    }

    // Underflow, a move to another sink, a suspended sink: where the stream
    // stands has changed.
    static void on_change(pa_stream*, void* self) {
        static_cast<PulseAudioOutput*>(self)->ask_timing();
    }

    // An answer may come after the stream was dropped, until the loop stops.
    static void on_timing(pa_stream*, int success, void* self) {
        auto* output = static_cast<PulseAudioOutput*>(self);
        if (!output->stream_)
            return;
        if (success)
            output->note_heard(true);
        output->schedule();
    }

    static void on_timer(pa_mainloop_api*, pa_time_event*, const timeval*, void* self) {
        auto* output = static_cast<PulseAudioOutput*>(self);
        output->note_heard(false);
        output->ask_timing();
        output->schedule();
    }

    void fail() {
        buffers_.reset(false);
        for (pa_time_event* event : {timer_, deadline_}) {
            if (event)
                pa_context_rttime_restart(connection_->context(), event, PA_USEC_INVALID);
        }
    }

    bool ready() const { return stream_ && pa_stream_get_state(stream_) == PA_STREAM_READY; }

    // Every wait holds while the caller pauses or the stream is on its way.
    void hold() { buffers_.set_paused(paused_ || !ready()); }

    void cork(bool corked) {
        if (pa_operation* done = pa_stream_cork(stream_, corked ? 1 : 0, nullptr, nullptr))
            pa_operation_unref(done);
    }

    void feed() {
        if (!ready())
            return;
        const qint64 before = buffers_.fed();
        buffers_.feed(static_cast<qint64>(pa_stream_writable_size(stream_)),
                      [this](const char* data, qint64 size) {
                          return pa_stream_write(stream_, data, static_cast<std::size_t>(size),
                                                 nullptr, 0, PA_SEEK_RELATIVE) == 0
                                     ? size
                                     : 0;
                      });
        if (buffers_.fed() == before)
            return;
        drain_when_all_written();
        ask_timing();
    }

    // The drain starts a sound shorter than the prebuffering, or one whose
    // stream ran dry near its end, as the server's own player ends its
    // sounds, and its acknowledgement is the server's word that the sink can
    // no longer take back what the stream gave. The last buffer waits for
    // both that and the server's timing, since a drain asked of a stream
    // already read is acknowledged before the sink has played it.
    void drain_when_all_written() {
        if (!ending_ || drain_asked_ || !ready() || buffers_.has_pending())
            return;
        drain_asked_ = true;
        if (pa_operation* drained = pa_stream_drain(stream_, &PulseAudioOutput::on_drained, this))
            pa_operation_unref(drained);
    }

    // An answer may come after the stream was dropped, until the loop stops.
    static void on_drained(pa_stream* stream, int success, void* self) {
        auto* output = static_cast<PulseAudioOutput*>(self);
        if (stream != output->stream_ || !success)
            return;
        output->drained_ = true;
        output->ask_timing();
    }

    void ask_timing() {
        if (!ready())
            return;
        if (pa_operation* asked =
                pa_stream_update_timing_info(stream_, &PulseAudioOutput::on_timing, this))
            pa_operation_unref(asked);
    }

    // The server's last answer on the stream: how much it has read, how long
    // from then until what it read is heard, and, once it ran dry, how much
    // silence the sink has mixed in behind it since. From then on the stream
    // moves with the clock, up to what the server had read while it was not
    // taking more.
    const pa_timing_info* timing() const {
        if (paused_ || !ready())
            return nullptr;
        const pa_timing_info* info = pa_stream_get_timing_info(stream_);
        if (!info || info->read_index_corrupt || info->read_index < 0 ||
            usec_between(timing_after_, info->timestamp) < 0)
            return nullptr;
        return info;
    }

    // Where the stream is heard now, in bytes, or with `as_answered` when the
    // server answered; none before the server says.
    std::optional<double> heard_bytes(bool as_answered = false) const {
        const pa_timing_info* info = timing();
        if (!info)
            return std::nullopt;
        timeval now;
        pa_gettimeofday(&now);
        const double since_usec =
            as_answered ? 0.0 : std::max(0.0, usec_between(info->timestamp, now));
        // The timestamp is the server's moment of the answer, so the time
        // the answer took to come is in `since_usec` already.
        const double silence_after = info->playing ? 0 : static_cast<double>(info->since_underrun);
        const double heard =
            static_cast<double>(info->read_index) + silence_after +
            (since_usec - static_cast<double>(info->sink_usec)) * bytes_per_second_ / 1e6;
        const double most = info->playing ? static_cast<double>(buffers_.fed())
                                          : static_cast<double>(info->read_index);
        return std::min(heard, most);
    }

    // With `answered`, fresh from the server's answer, which alone, once the
    // drain is acknowledged, may end the sound's last buffer.
    void note_heard(bool answered) {
        const pa_timing_info* info = timing();
        if (!info)
            return;
        buffers_.set_latency(std::chrono::microseconds(info->sink_usec));
        if (const auto heard = heard_bytes())
            buffers_.heard_up_to(*heard);
        if (answered && drained_) {
            if (const auto said = heard_bytes(true))
                buffers_.heard_as_answered(*said);
        }
    }

    // The timer, set for when the oldest unheard buffer should end or the
    // next refresh, whichever is sooner; off when nothing waits.
    void schedule() {
        if (!timer_)
            return;
        const auto end = buffers_.next_end();
        if (!end || paused_ || !ready()) {
            pa_context_rttime_restart(connection_->context(), timer_, PA_USEC_INVALID);
            return;
        }
        pa_usec_t wait = refresh_usec;
        if (const auto heard = heard_bytes()) {
            const double to_end = (static_cast<double>(*end) - *heard) * 1e6 / bytes_per_second_;
            // Past its end by the clock, a sound's last buffer still waits
            // for the server's answer, asked for again shortly once the
            // drain is acknowledged, which asks for one itself.
            wait = to_end <= 0
                       ? (drained_ ? confirm_usec : refresh_usec)
                       : std::clamp<pa_usec_t>(static_cast<pa_usec_t>(to_end), 1'000, refresh_usec);
        }
        pa_context_rttime_restart(connection_->context(), timer_, pa_rtclock_now() + wait);
    }

    // Keeps the stream in being while it is written, paused, resumed or
    // closed from another thread.
    std::mutex device_mutex_;
    std::unique_ptr<PulseConnection> connection_;
    bool found_server_ = false;
    pa_sample_spec spec_{};
    pa_stream* stream_ = nullptr;
    pa_time_event* timer_ = nullptr;
    pa_time_event* deadline_ = nullptr; // until the stream is ready
    double bytes_per_second_ = 1;
    bool paused_ = false;
    bool started_corked_ = false;
    bool ending_ = false; // nothing follows what is written
    bool drain_asked_ = false;
    bool drained_ = false;   // the server acknowledged the drain
    timeval timing_after_{}; // answers from before this time are stale

    PlayedBuffers buffers_;
};

} // namespace

std::unique_ptr<ServerAudioOutput> make_pulse_audio_output() {
    return std::make_unique<PulseAudioOutput>();
}

} // namespace platform
