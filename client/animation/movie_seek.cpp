/*
 * Links a movie player and its seek slider in both directions, with the player's state changes
 * deciding when the polling timer runs.
 */
#include "client/animation/movie_seek.h"

#include "client/controls/control_progressbar.h"
#include "platform/core/timing.h"
#include "platform/widgets/movie_player.h"

void seek_movie(platform::MoviePlayer& player, const control_progressbar& slider) {
    // Asked before the jump, so the answer does not depend on what goto_frame does to playback.
    const bool playing = player.is_playing();
    player.goto_frame(static_cast<int>(slider.getposition()));
    if (playing)
        player.play();
}

void follow_movie(const platform::MoviePlayer& player, control_progressbar& slider) {
    slider.setposition(player.current_frame());
}

void follow_movie_while_it_plays(const platform::MoviePlayer& player, control_progressbar& slider,
                                 platform::Timing& timing, double seconds) {
    // With timing as the context object, Qt drops the connection when the timer is destroyed; the
    // slider must live as long as the connection.
    QObject::connect(&player, &platform::MoviePlayer::state_changed, &timing,
                     [&player, &slider, &timing, seconds] {
                         follow_movie(player, slider);
                         // A change during play leaves a running timer alone, so its interval is
                         // not restarted.
                         if (!player.is_playing())
                             timing.stop();
                         else if (!timing.running())
                             timing.start(seconds);
                     });
}
