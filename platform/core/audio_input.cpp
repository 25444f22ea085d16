#include "platform/core/audio_input.h"

#include "platform/core/pulse_audio_input.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>

namespace platform {

namespace {

class AbsentAudioInput final : public AudioInput {
  public:
    bool open(const WaveFormat&) override { return false; }
    bool ready() override { return false; }
    qint64 available() override { return 0; }
    QByteArray take(qint64) override { return {}; }
    void set_paused(bool) override {}
    bool gone() override { return false; }
    void close() override {}
};

// A QAudioSource in pull mode on the caller's thread, whose event loop it
// needs. The sound waits in the source's stream, whose bytesAvailable() the
// sound server's source never reports, so whatever it holds is read into a
// buffer of our own before it is counted or taken.
class DeviceAudioInput final : public AudioInput {
  public:
    ~DeviceAudioInput() override { close(); }

    bool open(const WaveFormat& format) override {
        close();
        if (format.format_tag != 1 || format.bits_per_sample != 16 || format.channels == 0)
            return false;
        QAudioFormat device_format;
        device_format.setSampleRate(static_cast<int>(format.samples_per_second));
        device_format.setChannelCount(format.channels);
        device_format.setSampleFormat(QAudioFormat::Int16);
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull() || !device.isFormatSupported(device_format))
            return false;
        source_ = std::make_unique<QAudioSource>(device, device_format);
        // 20 ms, asked for rather than left to the multimedia backend, so
        // that the sound server hands the sound on as it comes.
        source_->setBufferSize(device_format.bytesForDuration(20000));
        stream_ = source_->start();
        if (!stream_ || source_->error() != QAudio::NoError) {
            close();
            return false;
        }
        return true;
    }

    bool ready() override { return source_ != nullptr; }

    qint64 available() override {
        gather();
        return gathered_.size();
    }

    QByteArray take(qint64 most) override {
        gather();
        QByteArray taken = gathered_.left(most);
        gathered_.remove(0, taken.size());
        return taken;
    }

    void set_paused(bool paused) override {
        if (!source_)
            return;
        if (paused)
            source_->suspend();
        else
            source_->resume();
    }

    bool gone() override {
        return source_ && (!stream_ || source_->state() == QAudio::StoppedState);
    }

    void close() override {
        if (source_)
            source_->stop();
        stream_ = nullptr;
        source_.reset();
        gathered_.clear();
    }

  private:
    void gather() {
        if (stream_)
            gathered_.append(stream_->readAll());
    }

    std::unique_ptr<QAudioSource> source_;
    QPointer<QIODevice> stream_; // owned by the source
    QByteArray gathered_;
};

} // namespace

std::unique_ptr<AudioInput> make_audio_input() {
    if (std::unique_ptr<AudioInput> server = make_pulse_audio_input())
        return server;
    if (QCoreApplication::instance() && !QMediaDevices::audioInputs().isEmpty())
        return std::make_unique<DeviceAudioInput>();
    return std::make_unique<AbsentAudioInput>();
}

} // namespace platform
