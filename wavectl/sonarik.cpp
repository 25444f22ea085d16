#include "wavectl/sonarik.h"

#include "platform/core/runtime_error.h"
#include "platform/widgets/message_box.h"
#include "platform/widgets/runtime_color.h"
#include "platform/widgets/sound.h"
#include "wavectl/sample_text.h"
#include "wavectl/wave_file.h"
#include "wavectl/waveform_drawing.h"

#include <QPainter>

namespace {

// Recorded sound is looked for this often; a block lasts about 186 ms.
constexpr int recording_poll_ms = 20;

} // namespace

Sonarik::Sonarik(QWidget* parent, SonarikDevices devices)
    : platform::Control(parent), devices_(std::move(devices)), output_(devices_.output()) {
    recording_poll_.setInterval(recording_poll_ms);
    connect(&recording_poll_, &QTimer::timeout, this, &Sonarik::take_recorded_blocks);
}

Sonarik::~Sonarik() {
    output_->close();
    if (playback_waiter_.joinable())
        playback_waiter_.join();
    if (input_)
        input_->close();
}

void Sonarik::window_closed() {
    // What has not been reported yet stays unreported: its window is gone.
    blockSignals(true);
    devices_gone_ = true;
    interrupt_playback();
    recording_poll_.stop();
    if (input_)
        input_->close();
    m_bRecording = false;
    m_bStopping = false;
}

void Sonarik::fire_later(const char* name, std::function<void()> event) {
    QMetaObject::invokeMethod(
        this,
        [name, event = std::move(event)] {
            platform::run_script(QString::fromLatin1(name), event);
        },
        Qt::QueuedConnection);
}

int Sonarik::OpenFile(const QString& filename) {
    interrupt_playback();
    if (m_bRecording)
        return -1;
    m_pSoundData.clear();
    m_bLoaded = false;
    sonarik::LoadedWave wave = sonarik::read_wave_file(filename);
    if (wave.format)
        m_wfxSound = *wave.format;
    if (wave.status != 1) {
        update();
        return wave.status;
    }
    m_pSoundData = std::move(wave.data);
    m_bLoaded = true;
    update();
    return 1;
}

void Sonarik::play() {
    start_playback(1);
}

void Sonarik::replay(int dounum) {
    if (dounum >= 0)
        start_playback(dounum);
}

// The count is set after the playback under way has gone, since ending that
// one puts it back to 1. Played again while it plays, the sound starts over:
// the new playback takes the old one's place, and its end is the one
// ReadStop of both.
void Sonarik::start_playback(int count) {
    if (devices_gone_)
        return;
    const int replaced = playback_ == Playback::idle ? 0 : playback_id_;
    interrupt_playback();
    m_dounum = count;
    playback_failed_ = false;
    if (!output_->open(sonarik::output_format(m_wfxSound))) {
        platform::warning_beep();
        return; // the old playback ends as stopped
    }
    if (replaced)
        replaced_playbacks_.push_back(replaced);
    playback_ = Playback::opening;
    const int playback = ++playback_id_;
    QMetaObject::invokeMethod(
        this, [this, playback] { playback_opened(playback); }, Qt::QueuedConnection);
}

void Sonarik::playback_opened(int playback) {
    if (playback != playback_id_) {
        // Interrupted before it began: it still ends, once.
        report_end(playback);
        return;
    }
    // The whole sound is queued as often as it is to play; the waiter only
    // tells when the last has played.
    const int loops = m_pSoundData.isEmpty() ? 0 : m_dounum;
    for (int loop = 0; loop < loops; ++loop)
        output_->write(m_pSoundData);
    output_->end_of_sound();
    playback_ = Playback::playing;
    playback_waiter_ = std::thread([this, loops, playback] {
        bool whole = true;
        for (int loop = 0; loop < loops && whole; ++loop)
            whole = output_->wait_played();
        output_->close();
        {
            std::lock_guard lock(ended_mutex_);
            ended_playbacks_.push_back({playback, whole});
        }
        QMetaObject::invokeMethod(this, "take_ended_playback", Qt::QueuedConnection);
    });
    platform::run_script(QStringLiteral("sonarik.readstart"), [this] { emit ReadStart(); });
}

void Sonarik::take_ended_playback() {
    EndedPlayback ended;
    {
        std::lock_guard lock(ended_mutex_);
        ended = ended_playbacks_.front();
        ended_playbacks_.pop_front();
    }
    playback_ended(ended);
}

void Sonarik::playback_ended(EndedPlayback ended) {
    if (ended.playback == playback_id_) {
        playback_waiter_.join();
        playback_ = Playback::idle;
        m_bPaused = false;
        m_dounum = 1;
        // Only a stop or a new playback closes the output of the current
        // one, and both make it stale first: a current playback cut short
        // lost its device or its sound server.
        if (!ended.whole) {
            playback_failed_ = true;
            platform::warning_beep();
        }
    }
    report_end(ended.playback);
}

void Sonarik::report_end(int playback) {
    if (std::erase(replaced_playbacks_, playback) > 0)
        return;
    platform::run_script(QStringLiteral("sonarik.readstop"), [this] { emit ReadStop(); });
}

void Sonarik::interrupt_playback() {
    if (playback_ == Playback::idle)
        return;
    // The stale notices of the playback fire its ReadStop.
    ++playback_id_;
    output_->close();
    if (playback_waiter_.joinable())
        playback_waiter_.join();
    playback_ = Playback::idle;
    m_bPaused = false;
    m_dounum = 1;
}

void Sonarik::pause() {
    if (playback_ != Playback::playing)
        return;
    m_bPaused = !m_bPaused;
    output_->set_paused(m_bPaused);
}

void Sonarik::stop() {
    interrupt_playback();
}

void Sonarik::RECstart() {
    if (m_bRecording || playback_ != Playback::idle || devices_gone_)
        return;
    m_wfxSound = sonarik::recording_format;
    m_pSoundData.clear();
    m_bLoaded = true;
    // The input is chosen now, so that a microphone that came after the
    // control was made is found.
    input_ = devices_.input();
    if (!input_->open(sonarik::output_format(sonarik::recording_format))) {
        platform::warning_beep();
        update();
        return;
    }
    m_bRecording = true;
    m_bStopping = false;
    input_ready_ = input_->ready();
    recording_poll_.start();
    if (input_ready_) {
        fire_later("sonarik.recstart", [this] {
            update();
            emit RecStart();
        });
    }
}

void Sonarik::take_recorded_blocks() {
    if (!input_ready_) {
        if (input_->gone()) {
            drop_unready_input();
            platform::warning_beep();
        } else if (input_->ready()) {
            input_ready_ = true;
            update();
            platform::run_script(QStringLiteral("sonarik.recstart"), [this] { emit RecStart(); });
        }
        return;
    }
    bool grown = false;
    while (input_->available() >= block_bytes) {
        m_pSoundData.append(input_->take(block_bytes));
        grown = true;
    }
    if (grown)
        update();
    if (m_bRecording && !m_bStopping && input_->gone()) {
        // The device or the sound server went away: the recording ends as
        // if stopped, keeping every sound that came.
        m_pSoundData.append(input_->take(input_->available()));
        update();
        close_recording();
    }
}

void Sonarik::drop_unready_input() {
    recording_poll_.stop();
    input_->close();
    m_bRecording = false;
    update();
}

void Sonarik::RECstop() {
    if (!m_bRecording || m_bStopping)
        return;
    // The block being filled is dropped with the input; a recording still on
    // its way ends with nothing kept.
    if (input_ready_)
        take_recorded_blocks();
    if (!m_bStopping)
        close_recording();
}

void Sonarik::close_recording() {
    m_bStopping = true;
    recording_poll_.stop();
    input_->close();
    QMetaObject::invokeMethod(this, &Sonarik::recording_closed, Qt::QueuedConnection);
}

void Sonarik::recording_closed() {
    m_wfxSound = sonarik::recording_format;
    m_bRecording = false;
    m_bStopping = false;
    update();
    platform::run_script(QStringLiteral("sonarik.recstop"), [this] { emit RecStop(); });
}

void Sonarik::RECpause(bool RECState) {
    if (!RECState && !m_bRecording) {
        RECstart();
        return;
    }
    if (m_bRecording && !m_bStopping) {
        input_->set_paused(RECState);
        if (RECState && input_ready_) {
            // Pausing hands over the part block gathered so far.
            take_recorded_blocks();
            m_pSoundData.append(input_->take(input_->available()));
            update();
        }
    }
    fire_later("sonarik.recpausea", [this, RECState] { emit RECpauseA(RECState); });
}

int Sonarik::SaveFile(const QString& _pathfile) {
    return sonarik::write_wave_file(_pathfile, m_wfxSound, m_pSoundData);
}

void Sonarik::GetData() {
    const std::optional<QString> text = sonarik::sample_text(m_wfxSound, m_pSoundData);
    if (text)
        fire_later("sonarik.wvgetdata", [this, data = *text] { emit WVGetData(data); });
}

int Sonarik::GetLength() const {
    if (m_wfxSound.channels == 2 || m_wfxSound.block_align == 0)
        return -1;
    return static_cast<int>(m_pSoundData.size() / m_wfxSound.block_align);
}

int Sonarik::GetFormat() const {
    if (m_wfxSound.channels != 1)
        return -1;
    if (m_wfxSound.bits_per_sample == 16)
        return static_cast<int>(m_wfxSound.samples_per_second);
    return m_wfxSound.bits_per_sample == 8 ? 8000 : -1;
}

int Sonarik::GetBPS() const {
    return m_wfxSound.bits_per_sample;
}

double Sonarik::GetTimeCount() const {
    if (m_pSoundData.isEmpty() || m_wfxSound.average_bytes_per_second == 0)
        return -1;
    return double(m_pSoundData.size()) / m_wfxSound.average_bytes_per_second;
}

double Sonarik::GetWavFileDate(const QString& fname, short) const {
    return sonarik::wave_file_duration(fname);
}

void Sonarik::setlinecolor(long _color) {
    line_color_ = runtime_color(_color);
    repaint();
}

void Sonarik::SetBackWearColor(long wcolor1, long wcolor2) {
    top_color_ = runtime_color(wcolor1);
    bottom_color_ = runtime_color(wcolor2);
    repaint();
}

void Sonarik::AboutBox() {
    message_box(QStringLiteral("About Sonarik Control"),
                QStringLiteral("Sonarik Control, Version 1.0"), MessageIcon::Information);
}

void Sonarik::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    sonarik::draw_gradient(painter, rect(), top_color_, bottom_color_);
    if (m_bLoaded)
        sonarik::draw_wave(painter, rect(), m_wfxSound, m_pSoundData, line_color_);
}

#include "moc_sonarik.cpp"
