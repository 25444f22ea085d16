#pragma once

// The animation players' movie control: it shows one movie of the format in
// movie_format.h, scaled to fit its size with its proportions kept, and
// plays it by the movie's own frame rate. A movie starts the moment it is
// loaded and, with looping on (the default), repeats at its end. Frames
// count from 0. The player is passive: it reads the one file it is given,
// whole, and never runs scripts or reaches the network.

#include "platform/widgets/control.h"
#include "platform/widgets/movie_format.h"

#include <QColor>
#include <QTimer>
#include <functional>

namespace platform {

// Milliseconds from any fixed start; tests give a clock they step by hand.
using MovieClock = std::function<qint64()>;

class MoviePlayer : public Control {
    Q_OBJECT
  public:
    explicit MoviePlayer(QWidget* parent = nullptr, MovieClock clock = {});

    // Reads the movie file whole before returning, so the caller may delete
    // it at once, and plays it from its first frame. A file that cannot be
    // read or is not a movie leaves the player empty. True when it loaded.
    bool load_movie(const QString& path);
    bool load_movie_bytes(const QByteArray& bytes);

    int total_frames() const;
    int current_frame() const;
    // Shows `frame` (cut to the movie's frames); a playing movie plays on
    // from there.
    void goto_frame(int frame);
    void play();
    void stop();
    bool is_playing() const;

    // Fills the space around and behind the movie in place of the movie's
    // own background colour.
    void set_background_color(const QColor& color);
    QColor background_color() const;
    void set_looping(bool looping);
    bool looping() const { return looping_; }

  signals:
    // The movie started, stopped, reached its end or was set to a frame:
    // its frame changed otherwise than by playing on, or stops changing.
    void state_changed();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // The frame the clock has reached, and whether a movie without looping
    // has reached its end.
    int frame_at(qint64 now, bool* ended = nullptr) const;
    void set_frame(int frame);

    MovieClock clock_;
    std::optional<Movie> movie_;
    QColor background_;
    bool looping_ = true;
    bool playing_ = false;
    int start_frame_ = 0; // the frame shown when the clock read start_time_
    qint64 start_time_ = 0;
    int shown_frame_ = -1; // the frame last drawn
    QTimer repaint_{this}; // a child of the player, whose ticks can be watched
};

} // namespace platform
