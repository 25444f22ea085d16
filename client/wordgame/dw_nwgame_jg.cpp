/*
 * Lays out the result panel and sets its fixed texts, while the figures, the comment and the
 * picture are left to whoever fills them in through the public members. Only the picture and the
 * restart text pass through add_object, and only the latter is a link, so the link pointer appears
 * over it alone.
 */
#include "client/wordgame/dw_nwgame_jg.h"

#include "platform/widgets/runtime_color.h"

namespace {

// Qt keeps an explicitly hidden child hidden when its parent is shown, so these texts stay out of
// sight with the panel open. object_at skips them as well.
grid_text* hidden(grid_text* text) {
    text->hide();
    return text;
}

platform::PictureControl* rating_picture(QWidget* grid) {
    auto* p = new platform::PictureControl(grid);
    p->setObjectName(QStringLiteral("p_1"));
    p->set_unit_geometry({274, 660, 352, 556});
    return p;
}

} // namespace

dw_nwgame_jg::dw_nwgame_jg(QWidget* parent)
    : game_grid(parent), p_1(add_object(rating_picture(this))),
      a_t(hidden(new grid_text(this, "a_t", grid_text::kind::text, {192, 156, 1445, 132}, 20,
                               Qt::AlignRight))),
      a(hidden(new grid_text(this, "a", grid_text::kind::column, {1673, 152, 453, 120}, 20))),
      b_t(hidden(new grid_text(this, "b_t", grid_text::kind::text, {192, 324, 1445, 132}, 20,
                               Qt::AlignRight))),
      b(hidden(new grid_text(this, "b", grid_text::kind::column, {1673, 320, 453, 120}, 20))),
      c_t(new grid_text(this, "c_t", grid_text::kind::text, {370, 372, 1275, 180}, 28,
                        Qt::AlignRight)),
      c(new grid_text(this, "c", grid_text::kind::column, {1678, 376, 718, 172}, 28)),
      d(new grid_text(this, "d", grid_text::kind::column, {672, 892, 1733, 256}, 14)),
      t_reset(add_object(new grid_text(this, "t_reset", grid_text::kind::text,
                                       {699, 1300, 1431, 80}, 11, Qt::AlignHCenter),
                         true)) {
    setObjectName(QStringLiteral("dw_jg"));
    set_unit_geometry({96, 200, 2976, 1808});
    c_t->set_text(QStringLiteral("您的得分:"));
    t_reset->set_text(QStringLiteral("重新开始"));
    t_reset->set_color(rgb_color(0, 0, 255));
    t_reset->set_backcolor(window_background_color);
}

#include "moc_dw_nwgame_jg.cpp"
