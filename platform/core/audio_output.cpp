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
#include <atomic>
#include <chrono>
#include <mutex>

namespace platform {

namespace {

// Hears each buffer as it is written: the bookkeeping's own bound, the
// soonest a buffer could have played, is when it ends.
class SilentAudioOutput final : public AudioOutput {
  public:
    bool open(const WaveFormat& format) override {
        if (!is_timed(format))
            return false;
        buffers_.reset(true, format.average_bytes_per_second, 1, std::chrono::microseconds(0));
        return true;
    }

    bool write(const QByteArray& sound) override {
        if (!buffers_.write(sound))
            return false;
        buffers_.feed(sound.size(), [](const char*, qint64 size) { return size; });
        buffers_.heard_all_fed();
        return true;
    }

    bool wait_played() override { return buffers_.wait_played(); }

    void set_paused(bool paused) override { buffers_.set_paused(paused); }

    void close() override { buffers_.reset(false); }

  private:
    PlayedBuffers buffers_;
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

// Finds where to play at each open: the sound server where one listens,
// else the device Qt offers, else silence. A server that came, or came back,
// after the output was made is found at the next open. Every output it may
// choose lives as long as it does, so that a wait on one it has left ends
// as that one's close says.
class ChosenAudioOutput final : public AudioOutput {
  public:
    bool open(const WaveFormat& format) override {
        std::lock_guard choice_lock(choice_mutex_);
        chosen_.load()->close();
        if (server_->open(format)) {
            chosen_ = server_.get();
            return true;
        }
        // A server that refuses the format plays it nowhere else.
        if (server_->found_server())
            return false;
        if (QCoreApplication::instance() && !QMediaDevices::audioOutputs().isEmpty()) {
            if (!device_)
                device_ = std::make_unique<DeviceAudioOutput>();
            chosen_ = device_.get();
        } else {
            chosen_ = &silent_;
        }
        return chosen_.load()->open(format);
    }

    bool write(const QByteArray& sound) override { return chosen_.load()->write(sound); }

    bool wait_played() override { return chosen_.load()->wait_played(); }

    void end_of_sound() override { chosen_.load()->end_of_sound(); }

    void set_paused(bool paused) override {
        std::lock_guard choice_lock(choice_mutex_);
        chosen_.load()->set_paused(paused);
    }

    void close() override {
        std::lock_guard choice_lock(choice_mutex_);
        chosen_.load()->close();
    }

  private:
    std::mutex choice_mutex_; // one open, pause or close at a time
    std::unique_ptr<ServerAudioOutput> server_ = make_pulse_audio_output();
    std::unique_ptr<AudioOutput> device_;
    SilentAudioOutput silent_;
    std::atomic<AudioOutput*> chosen_{&silent_};
};

} // namespace

std::unique_ptr<AudioOutput> make_silent_audio_output() {
    return std::make_unique<SilentAudioOutput>();
}

std::unique_ptr<AudioOutput> make_audio_output() {
    return std::make_unique<ChosenAudioOutput>();
}

} // namespace platform
