/*
 * Plays a movie by working out its frame from a clock instead of counting ticks. The state is a
 * start frame and the time it was shown; each change of play or looping first moves that pair to
 * the present frame, so the past is not counted again under new rules. The timer only looks
 * whether the frame has changed or the movie has ended, so late ticks delay a repaint but never
 * slow the movie.
 */
#include "platform/widgets/movie_player.h"

#include "platform/widgets/movie_painting.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace platform {
namespace {

qint64 steady_milliseconds() {
    static QElapsedTimer started;
    if (!started.isValid())
        started.start();
    return started.elapsed();
}

} // namespace

MoviePlayer::MoviePlayer(QWidget* parent, MovieClock clock)
    : Control(parent), clock_(clock ? std::move(clock) : MovieClock(steady_milliseconds)) {
    connect(&repaint_, &QTimer::timeout, this, [this] {
        if (!is_playing()) {
            repaint_.stop();
            emit state_changed();
        }
        // Each repaint composes the whole window: a frame already on screen
        // is not drawn again.
        if (current_frame() != shown_frame_)
            update();
    });
}

bool MoviePlayer::load_movie(const QString& path) {
    QFile file(path);
    return load_movie_bytes(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
}

bool MoviePlayer::load_movie_bytes(const QByteArray& bytes) {
    movie_ = parse_movie(bytes);
    // Cleared first, so that play() below starts from frame 0 and not from a running count.
    playing_ = false;
    set_frame(0);
    if (!movie_) {
        emit state_changed();
        return false;
    }
    play();
    return true;
}

int MoviePlayer::total_frames() const {
    return movie_ ? movie_->frame_count : 0;
}

int MoviePlayer::frame_at(qint64 now, bool* ended) const {
    const int total = total_frames();
    if (!playing_ || total == 0)
        return start_frame_;
    // Only whole frames count: 999 ms at 12 frames a second is 11.988, so 11. A clock that went
    // back counts as no time.
    const auto passed = static_cast<qint64>(
        std::floor(std::max<qint64>(now - start_time_, 0) * movie_->frame_rate / 1000.0));
    const qint64 frame = start_frame_ + passed;
    // With 3 frames, a count of 7 shows frame 1 when looping and frame 2 otherwise. Looping leaves
    // `ended` untouched, so the caller must set it beforehand.
    if (looping_)
        return static_cast<int>(frame % total);
    // The end is the moment the last frame appears, not when its time is over.
    if (ended)
        *ended = frame >= total - 1;
    return static_cast<int>(std::min<qint64>(frame, total - 1));
}

int MoviePlayer::current_frame() const {
    return frame_at(clock_());
}

bool MoviePlayer::is_playing() const {
    bool ended = false;
    frame_at(clock_(), &ended);
    return playing_ && total_frames() > 0 && !ended;
}

void MoviePlayer::set_frame(int frame) {
    start_frame_ = std::clamp(frame, 0, std::max(total_frames() - 1, 0));
    start_time_ = clock_();
    update();
}

void MoviePlayer::goto_frame(int frame) {
    set_frame(frame);
    emit state_changed();
}

void MoviePlayer::play() {
    if (!movie_)
        return;
    set_frame(current_frame());
    playing_ = true;
    const double rate = std::max(movie_->frame_rate, 1.0);
    // At 12 frames a second the timer ticks every 83 ms. The bounds keep it between 10 ms and one
    // second.
    repaint_.start(std::max(10, static_cast<int>(1000.0 / rate)));
    emit state_changed();
}

void MoviePlayer::stop() {
    // Must come before playing_ is cleared, after which frame_at() would return the old start
    // frame.
    set_frame(current_frame());
    playing_ = false;
    repaint_.stop();
    emit state_changed();
}

void MoviePlayer::set_background_color(const QColor& color) {
    background_ = color;
    update();
}

QColor MoviePlayer::background_color() const {
    if (background_.isValid() || !movie_)
        return background_;
    return movie_->background.value_or(QColor());
}

void MoviePlayer::set_looping(bool looping) {
    // Fixes the frame under the old rule; otherwise a count of 7 over 3 frames would jump from
    // frame 1 to 2 as looping ends.
    set_frame(current_frame());
    looping_ = looping;
}

void MoviePlayer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!movie_) {
        painter.fillRect(rect(), background_.isValid() ? background_ : palette().window().color());
        return;
    }
    shown_frame_ = current_frame();
    draw_movie_frame(painter, *movie_, shown_frame_, rect(), background_);
}

} // namespace platform

#include "moc_movie_player.cpp"
