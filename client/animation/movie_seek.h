#pragma once

namespace platform {
class MoviePlayer;
class Timing;
} // namespace platform
class control_progressbar;

// The seek slider under a movie, the same on the side panel and in the
// full-size window. The slider's range is the movie's frame count; a timer
// of the host calls follow_movie so the thumb keeps up with the movie.

// The slider was pressed or dragged: the movie goes to the slider's frame,
// and a movie that was playing plays on from there.
void seek_movie(platform::MoviePlayer& player, const control_progressbar& slider);
// The thumb to the movie's current frame; this raises no seek.
void follow_movie(const platform::MoviePlayer& player, control_progressbar& slider);
// Runs the host's timer, every `seconds`, while the movie plays, and has the
// thumb follow the movie each time it starts, stops, ends or is set to a
// frame; a movie that stands still keeps its frame, so the timer rests and
// the program does not wake for it.
void follow_movie_while_it_plays(const platform::MoviePlayer& player, control_progressbar& slider,
                                 platform::Timing& timing, double seconds);
