#include "client/animation/movie_seek.h"

#include "client/controls/control_progressbar.h"
#include "platform/widgets/movie_player.h"

void seek_movie(platform::MoviePlayer& player, const control_progressbar& slider) {
    const bool playing = player.is_playing();
    player.goto_frame(static_cast<int>(slider.getposition()));
    if (playing)
        player.play();
}

void follow_movie(const platform::MoviePlayer& player, control_progressbar& slider) {
    slider.setposition(player.current_frame());
}
