#pragma once

#include "client/wordgame/game_grid.h"
#include "client/wordgame/grid_text.h"
#include "platform/widgets/picture_control.h"

// The result panel of a finished round: its percentage with a caption, a
// comment, a rating picture and the link that starts a new round. The
// standard score and the points won are written too, but not shown.
class dw_nwgame_jg : public game_grid {
    Q_OBJECT
  public:
    explicit dw_nwgame_jg(QWidget* parent);

    platform::PictureControl* const p_1; // the rating picture
    grid_text* const a_t;
    grid_text* const a; // the standard score
    grid_text* const b_t;
    grid_text* const b; // the points won
    grid_text* const c_t;
    grid_text* const c; // the percentage
    grid_text* const d; // the comment
    grid_text* const t_reset;
};
