#pragma once

#include "platform/core/audio_input.h"
#include "platform/core/audio_output.h"
#include "platform/widgets/control.h"
#include "wavectl/wave_format.h"

#include <QByteArray>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Where the wave control's sound goes and comes from; tests hand in fakes.
struct SonarikDevices {
    std::function<std::unique_ptr<platform::AudioOutput>()> output = platform::make_audio_output;
    std::function<std::unique_ptr<platform::AudioInput>()> input = platform::make_audio_input;
};

// The wave control: holds one current sound, read from a wave file or
// recorded from the default input, plays it, saves it and draws its waveform
// over a two-colour gradient. Its events always arrive through the event
// loop after the method that caused them has returned, and every playback
// ends in exactly one ReadStop, also when it is stopped or its sound is
// replaced; played again while it plays, the sound starts over, and the
// one ReadStop comes when it has played through.
// Destroying it stops and closes the devices and fires nothing.
class Sonarik : public platform::Control {
    Q_OBJECT
  public:
    // Recorded sound is taken in blocks of this many bytes.
    static constexpr qint64 block_bytes = 16384;

    explicit Sonarik(QWidget* parent = nullptr, SonarikDevices devices = {});
    ~Sonarik() override;

    // A wave file's data chunk becomes the current sound: 1; -1 refused
    // (also while recording); -3 the file cannot be opened. A playback under
    // way is stopped first.
    Q_INVOKABLE int OpenFile(const QString& filename);
    // Records from the default input as it is at the call; RecStart follows
    // when it is open. Nothing while recording or playing. Without an input
    // device: a beep, an empty current sound and no event; at a sound server
    // the call returns at once, and a server that does not answer brings
    // the beep within its time to answer.
    Q_INVOKABLE void RECstart();
    // Ends the recording, dropping the block being filled; RecStop follows,
    // also for a recording whose input was still on its way (it keeps
    // nothing). A recording whose input device or sound server goes away
    // ends alike, keeping all it recorded.
    Q_INVOKABLE void RECstop();
    // Pauses (true) or resumes (false) the recording, or starts one (false
    // without a recording); RECpauseA follows, but not for a start.
    Q_INVOKABLE void RECpause(bool RECState);
    // Plays the current sound once from its start: ReadStart, then ReadStop.
    // A device that cannot play the format beeps and fires nothing (a
    // playback it was to replace then ends as stopped); one that gives up
    // after ReadStart, as a sound server that never answers does, beeps
    // before the ReadStop.
    Q_INVOKABLE void play();
    // Plays the current sound `dounum` times; a negative count does nothing.
    Q_INVOKABLE void replay(int dounum);
    // Pauses or resumes a playback under way.
    Q_INVOKABLE void pause();
    // Stops a playback under way; its ReadStop follows.
    Q_INVOKABLE void stop();
    // Writes the current sound with the 58-byte header: 1, or -1 when the
    // file cannot be written, which leaves what was there.
    Q_INVOKABLE int SaveFile(const QString& _pathfile);
    // Fires WVGetData with the samples as text (see sample_text.h).
    Q_INVOKABLE void GetData();
    // Frames of a one-channel sound; -1 for two channels or none.
    Q_INVOKABLE int GetLength() const;
    // The rate of a one-channel sound: the rate for 16 bits, 8000 for 8.
    Q_INVOKABLE int GetFormat() const;
    Q_INVOKABLE int GetBPS() const;
    // Seconds of the current sound; -1 when it has no data.
    Q_INVOKABLE double GetTimeCount() const;
    // Seconds of a wave file's data chunk; `ftag` is not read.
    Q_INVOKABLE double GetWavFileDate(const QString& fname, short ftag) const;
    // Colours as the system keeps them: red + 256 green + 65536 blue.
    Q_INVOKABLE void setlinecolor(long _color);
    // The waveform pen's colour.
    QColor linecolor() const { return line_color_; }
    Q_INVOKABLE void SetBackWearColor(long wcolor1, long wcolor2);
    // The control's name and version in a box.
    Q_INVOKABLE void AboutBox();

    // Whether a recording is open, and whether a playback is under way;
    // RECstart starts nothing in either case.
    bool recording() const { return m_bRecording; }
    bool playing() const { return playback_ != Playback::idle; }
    // Whether the last playback ended because its device gave up, rather
    // than by its end or a stop; it holds until the next playback.
    bool playback_failed() const { return playback_failed_; }

    // Stops playing and recording at once, unsaved and without events.
    void window_closed() override;

  signals:
    void ReadStop();
    void RecStop();
    void RecStart();
    void ReadStart();
    void WVGetData(const QString& data);
    void RECPFstop();
    void RECpauseA(bool R_STATE);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private slots:
    // The playback thread hands the ended playback over through a locked
    // queue, so the thread checker sees it; Qt's event only wakes this.
    void take_ended_playback();

  private:
    enum class Playback { idle, opening, playing };
    struct EndedPlayback {
        int playback = 0;
        bool whole = true; // it played to its end, or its wait was cut short
    };

    // Plays the current sound `count` times, after the playback under way.
    void start_playback(int count);
    void playback_opened(int playback);
    void playback_ended(EndedPlayback ended);
    // Stops the playback under way; its ReadStop is already on its way.
    void interrupt_playback();
    // Fires the ReadStop of a playback that has ended, unless a playback
    // that started it over took its place.
    void report_end(int playback);
    // Takes the whole blocks recorded; a lost input ends the recording. An
    // input on its way to the sound server is watched here until it is
    // ready (RecStart) or fails.
    void take_recorded_blocks();
    // Ends a recording whose input never became ready, without an event.
    void drop_unready_input();
    // Closes the input; RecStop follows through the event loop.
    void close_recording();
    void recording_closed();
    // Fires an event through the event loop, as the device notices came.
    void fire_later(const char* name, std::function<void()> event);

    SonarikDevices devices_;
    std::unique_ptr<platform::AudioOutput> output_;
    std::unique_ptr<platform::AudioInput> input_; // made by each RECstart
    std::thread playback_waiter_;
    bool devices_gone_ = false; // its window has closed
    std::mutex ended_mutex_;
    std::deque<EndedPlayback> ended_playbacks_;
    QTimer recording_poll_;
    int playback_id_ = 0;                 // which playback is current; older notices are stale
    std::vector<int> replaced_playbacks_; // started over: their ends fire nothing

    sonarik::WaveFormatRecord m_wfxSound;
    QByteArray m_pSoundData;
    bool m_bLoaded = false;
    int m_dounum = 1;
    Playback playback_ = Playback::idle;
    bool playback_failed_ = false;
    bool m_bPaused = false;
    bool m_bRecording = false;
    bool m_bStopping = false;
    bool input_ready_ = false; // the recording's input takes sound; RecStart has gone out
    QColor line_color_{0, 255, 0};
    QColor top_color_{0, 48, 32};
    QColor bottom_color_{0, 0, 0};
};
