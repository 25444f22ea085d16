#pragma once

// A PulseAudio of a test's or benchmark's own, and a recorder that notes when
// each sound it hears arrived, for measuring the real sound path.

#include "platform/testing/sound_arrivals.h"
#include "platform/testing/source_stream.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <mutex>
#include <optional>

namespace testing_support {

// The sound server's client library runs its callbacks under a lock of its
// own, which the thread checker cannot see: tests of the real sound path
// skip where it runs, saying this.
#ifdef __SANITIZE_THREAD__
inline constexpr bool thread_checker_runs = true;
#else
inline constexpr bool thread_checker_runs = false;
#endif
inline constexpr const char* thread_checker_blind_to_sound_server =
    "the sound server's client library runs its callbacks under a lock of its own, which the "
    "thread checker cannot see";

// A sound server as the caller's user, with no sound card: one null sink,
// "speaker" (one channel at 44100 Hz unless told), optionally with a sine tone playing
// into it, and the sink's monitor as the default input, "microphone". Qt
// lists no monitor as an input, so the monitor is passed on through a plain
// source. It ends with the object.
class SoundServer {
  public:
    static constexpr int rate = SourceStream::rate;

    // The server program; empty where PulseAudio is not installed.
    static QString program();

    // How far ahead of its clock the sink mixes. A null sink mixes up to two
    // seconds ahead while no stream asks for less, and when one that asks for
    // less comes, takes back no more than that stream's latency: its first
    // sound waits behind the silence mixed before it came. A sound card takes
    // back all it has not played, which a sink that never mixes more than
    // 50 ms ahead matches.
    enum class Mixing { up_to_two_seconds_ahead, at_most_50_ms_ahead };

    // The sink's own format: the server's defaults (two channels), or one
    // channel at 44100 Hz or 48000 Hz.
    enum class Format { server_defaults, mono_44100, mono_48000 };

    // `tone_hertz` 0 leaves the sink silent but for what clients play.
    explicit SoundServer(int tone_hertz, Mixing mixing = Mixing::up_to_two_seconds_ahead,
                         Format format = Format::mono_44100);
    ~SoundServer();

    // True once the server takes clients; the socket comes with the last
    // module, after the sink and the tone.
    bool wait_ready();

    // Sends the clients of a program started with `environment` to this
    // server, with a client configuration that never starts a server of its
    // own.
    void direct_clients(QProcessEnvironment& environment) const;
    // The same for this process: before its first use of a sound device.
    void direct_this_process() const;
    // Where its clients connect ("unix:/path").
    QString address() const;

    // What the server's control program says to `arguments`; none when it
    // fails.
    std::optional<QByteArray> pactl(const QStringList& arguments) const;
    // The clients' streams that play into the server's sink; -1 when it
    // cannot tell.
    int playing_streams() const;

    // Adds a second sink, "headset" (one channel at 44100 Hz), and makes it
    // the default, as a desktop does when a headset comes; false when the
    // server refuses.
    bool add_default_headset();
    // Ends the server at once, as a crash does (kill -9).
    void kill();
    // Starts the killed server again as it first was; true once it takes
    // clients.
    bool restart();

  private:
    QString socket() const;
    QString client_config() const;

    QTemporaryDir folder_;
    QProcess process_;
};

// Records a source of the server ("speaker.monitor", "microphone") in this
// process (`SourceStream`) and notes when each piece came.
class ArrivalRecorder {
  public:
    using Clock = SoundArrivals::Clock;

    ArrivalRecorder(const SoundServer& server, const char* source);
    ~ArrivalRecorder();
    ArrivalRecorder(const ArrivalRecorder&) = delete;
    ArrivalRecorder& operator=(const ArrivalRecorder&) = delete;

    // True once sound arrives.
    bool wait_started();
    // The samples so far, 16 bits, one channel.
    QByteArray samples() const;
    // When sample `index` arrived; the time of the last arrival for an index
    // not yet arrived.
    Clock::time_point arrival(qint64 index) const;
    // The index of the first sample that arrived at `time` or later.
    qint64 first_at(Clock::time_point time) const;

  private:
    mutable std::mutex mutex_;
    SoundArrivals arrivals_;
    // Last, so that it ends first.
    std::unique_ptr<SourceStream> stream_;
};

} // namespace testing_support
