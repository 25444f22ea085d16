#include "platform/core/audio_output.h"

#include "platform/core/playable_format.h"
#include "platform/core/played_buffers.h"
#include "platform/core/pulse_audio_output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace platform {

namespace {

class SilentAudioOutput final : public AudioOutput {
  public:
    bool open(const WaveFormat& format) override {
        std::lock_guard lock(mutex_);
        if (!is_timed(format))
            return false;
        open_ = true;
        paused_ = false;
        bytes_per_second_ = format.average_bytes_per_second;
        ends_.clear();
        last_end_ = {};
        return true;
    }

    bool write(const QByteArray& sound) override {
        std::lock_guard lock(mutex_);
        if (!open_)
            return false;
        const auto duration = std::chrono::nanoseconds(
            static_cast<std::int64_t>(sound.size() * 1e9 / bytes_per_second_));
        last_end_ = std::max(Clock::now(), last_end_) + duration;
        ends_.push_back(last_end_);
        changed_.notify_all();
        return true;
    }

    bool wait_played() override {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (!open_)
                return false;
            if (ends_.empty() || paused_) {
                changed_.wait(lock);
            } else if (Clock::now() >= ends_.front()) {
                ends_.pop_front();
                return true;
            } else {
                changed_.wait_until(lock, ends_.front());
            }
        }
    }

    // A pause moves every end of a waiting buffer on by its length.
    void set_paused(bool paused) override {
        std::lock_guard lock(mutex_);
        if (!open_ || paused == paused_)
            return;
        paused_ = paused;
        if (paused) {
            paused_at_ = Clock::now();
            return;
        }
        const auto held = Clock::now() - paused_at_;
        for (auto& end : ends_)
            end += held;
        last_end_ += held;
        changed_.notify_all();
    }

    void close() override {
        std::lock_guard lock(mutex_);
        open_ = false;
        ends_.clear();
        changed_.notify_all();
    }

  private:
    using Clock = std::chrono::steady_clock;

    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    bool paused_ = false;
    Clock::time_point paused_at_;
    double bytes_per_second_ = 1;
    std::deque<Clock::time_point> ends_;
    Clock::time_point last_end_;
};

QAudioFormat::SampleFormat device_sample_format(SampleKind kind) {
    switch (kind) {
    case SampleKind::unsigned8:
        return QAudioFormat::UInt8;
    case SampleKind::signed16:
        return QAudioFormat::Int16;
    case SampleKind::signed32:
        return QAudioFormat::Int32;
    case SampleKind::float32:
        return QAudioFormat::Float;
    }
    return QAudioFormat::Unknown;
}

// Feeds a QAudioSink from a thread of its own, whose event loop the sink
// needs, and tells from the sink's position which buffers have played.
class DeviceAudioOutput final : public AudioOutput {
  public:
    ~DeviceAudioOutput() override { close(); }

    bool open(const WaveFormat& format) override {
        std::lock_guard device_lock(device_mutex_);
        close_device();
        const auto sample = playable_sample_kind(format);
        if (!sample)
            return false;
        QAudioFormat device_format;
        device_format.setSampleRate(static_cast<int>(format.samples_per_second));
        device_format.setChannelCount(format.channels);
        device_format.setSampleFormat(device_sample_format(*sample));
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull() || !device.isFormatSupported(device_format))
            return false;

        bytes_per_second_ = format.average_bytes_per_second;
        thread_ = std::make_unique<QThread>();
        context_ = new QObject;
        context_->moveToThread(thread_.get());
        thread_->start();
        bool started = false;
        QMetaObject::invokeMethod(
            context_,
            [&] {
                sink_ = new QAudioSink(device, device_format, context_);
                stream_ = sink_->start();
                pump_ = new QTimer(context_);
                QObject::connect(pump_, &QTimer::timeout, context_, [this] { pump_sound(); });
                // The sink's idle state says all it took has been heard.
                QObject::connect(sink_, &QAudioSink::stateChanged, context_,
                                 [this] { pump_sound(); });
                pump_->start(10);
                started = stream_ && sink_->error() == QAudio::NoError;
            },
            Qt::BlockingQueuedConnection);
        buffers_.reset(started, format.average_bytes_per_second, format.block_align);
        if (started)
            buffers_.set_latency(std::chrono::microseconds(
                device_format.durationForBytes(static_cast<qint32>(sink_->bufferSize()))));
        return started;
    }

    bool write(const QByteArray& sound) override { return buffers_.write(sound); }

    bool wait_played() override { return buffers_.wait_played(); }

    void set_paused(bool paused) override {
        std::lock_guard device_lock(device_mutex_);
        if (!thread_)
            return;
        buffers_.set_paused(paused);
        QMetaObject::invokeMethod(
            context_, [this, paused] { paused ? sink_->suspend() : sink_->resume(); },
            Qt::BlockingQueuedConnection);
    }

    void close() override {
        std::lock_guard device_lock(device_mutex_);
        close_device();
    }

  private:
    void close_device() {
        if (!thread_)
            return;
        buffers_.reset(false);
        // The sink and its timer go on their own thread; the bare context
        // may then go from here.
        QMetaObject::invokeMethod(
            context_,
            [this] {
                sink_->stop();
                delete pump_;
                delete sink_;
            },
            Qt::BlockingQueuedConnection);
        thread_->quit();
        thread_->wait();
        delete context_;
        context_ = nullptr;
        sink_ = nullptr;
        pump_ = nullptr;
        stream_ = nullptr;
        thread_.reset();
    }

    // Runs on the sink's thread: hands the sink what it has room for, then
    // notes how far it has played. Asked after feeding: a sink idle before
    // it was fed has not yet played what it just took.
    void pump_sound() {
        buffers_.feed(sink_->bytesFree(),
                      [this](const char* data, qint64 size) { return stream_->write(data, size); });
        if (sink_->state() == QAudio::IdleState && !buffers_.has_pending())
            buffers_.heard_all_fed();
        else
            buffers_.heard_up_to(static_cast<double>(sink_->processedUSecs()) * bytes_per_second_ /
                                 1e6);
    }

    // Keeps the sink's thread in being while it is paused, resumed or closed
    // from another thread.
    std::mutex device_mutex_;
    PlayedBuffers buffers_;
    double bytes_per_second_ = 1;

    std::unique_ptr<QThread> thread_;
    QObject* context_ = nullptr; // lives on thread_, parent of the sink and its pump
    QAudioSink* sink_ = nullptr;
    QTimer* pump_ = nullptr;
    QIODevice* stream_ = nullptr;
};

} // namespace

std::unique_ptr<AudioOutput> make_silent_audio_output() {
    return std::make_unique<SilentAudioOutput>();
}

std::unique_ptr<AudioOutput> make_audio_output() {
    if (std::unique_ptr<AudioOutput> server = make_pulse_audio_output())
        return server;
    if (QCoreApplication::instance() && !QMediaDevices::audioOutputs().isEmpty())
        return std::make_unique<DeviceAudioOutput>();
    return make_silent_audio_output();
}

} // namespace platform
