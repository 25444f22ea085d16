/*
 * Builds the game board from child objects and shows or hides them together as its row comes and
 * goes. The constructor leaves them hidden, insertrow shows them for an empty row, set_row fills
 * in the question, and reset hides them again. insertrow has to come before set_row, which sets
 * the texts and the speaker but does not show the other objects. Places are kept in units and
 * turned into pixels for painting.
 */
#include "client/wordgame/dw_nwgame.h"

#include "platform/widgets/runtime_color.h"

#include <QPainter>

namespace {

constexpr UnitRect grid_place{78, 192, 2546, 1800};

platform::PictureControl* picture(QWidget* grid, const char* name, const UnitRect& place) {
    auto* p = new platform::PictureControl(grid);
    p->setObjectName(QString::fromLatin1(name));
    p->set_unit_geometry(place);
    return p;
}

QPoint pixels(QPoint units) {
    return {units_to_pixels(units.x(), horizontal_units_to_pixels),
            units_to_pixels(units.y(), vertical_units_to_pixels)};
}

} // namespace

grid_line::grid_line(QWidget* parent, QPoint end1, QPoint end2)
    : platform::Control(parent), end1_(end1), end2_(end2) {
    setObjectName(QStringLiteral("c_x"));
    // The arm spans the whole grid, so its ends use the grid's own coordinates and can move
    // without a change of geometry.
    set_unit_geometry({0, 0, grid_place.width, grid_place.height});
}

void grid_line::set_end1(QPoint units) {
    end1_ = units;
    // Only schedules a repaint; Qt may merge several moves into one.
    update();
}

void grid_line::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // 5 units wide: about a pixel.
    painter.setPen(QPen(runtime_color(rgb_color(128, 128, 128)), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(pixels(end1_), pixels(end2_));
}

// The objects are created from back to front. object_at searches from the last child, so the hand,
// the speaker and the texts are found before the arm, which covers everything.
dw_nwgame::dw_nwgame(QWidget* parent)
    : game_grid(parent), p_1(add_object(picture(this, "p_1", {5, 16, 2537, 1804}))),
      rr_5(add_object(picture(this, "rr_5", {1239, 1232, 846, 248}))),
      c_x(add_object(new grid_line(this, {2080, 1336}, {2080, 1332}))),
      c_y(add_object(picture(this, "c_y", {1966, 1236, 219, 176}))),
      p_sound(add_object(picture(this, "p_sound", {14, 12, 206, 180}), true)),
      m_tu(add_object(
          new grid_text(this, "m_tu", grid_text::kind::column, {306, 32, 1614, 104}, 12))),
      candidates{
          add_object(new grid_text(this, "m_a", grid_text::kind::column, {645, 288, 795, 100}, 10),
                     true),
          add_object(new grid_text(this, "m_b", grid_text::kind::column, {645, 428, 777, 72}, 10),
                     true),
          add_object(new grid_text(this, "m_c", grid_text::kind::column, {645, 568, 777, 72}, 10),
                     true),
          add_object(new grid_text(this, "m_d", grid_text::kind::column, {645, 720, 777, 72}, 10),
                     true),
          add_object(new grid_text(this, "m_e", grid_text::kind::column, {645, 856, 777, 72}, 10),
                     true)} {
    setObjectName(QStringLiteral("dw_1"));
    m_tu->set_color(black_color);
    set_unit_geometry(grid_place);
    show_row(false);
}

void dw_nwgame::reset() {
    has_row_ = false;
    row_ = {};
    show_row(false);
}

void dw_nwgame::insertrow() {
    has_row_ = true;
    // Only row_ is emptied here; the text objects keep their former content until set_row.
    row_ = {};
    show_row(true);
}

void dw_nwgame::set_row(const game_question& question) {
    row_ = question;
    m_tu->set_text(question.m_tu);
    for (size_t i = 0; i < candidates.size(); ++i)
        candidates[i]->set_text(question.candidates[i]);
    // A question without a sound of its own shows no speaker.
    p_sound->setVisible(!question.m_wav.isEmpty());
}

void dw_nwgame::show_row(bool shown) {
    for (QObject* child : children())
        if (auto* object = qobject_cast<QWidget*>(child))
            object->setVisible(shown);
    // The loop has shown the speaker with the rest, so its own rule is applied again. Right after
    // insertrow the row has no sound and the speaker is hidden.
    if (shown)
        p_sound->setVisible(!row_.m_wav.isEmpty());
}

#include "moc_dw_nwgame.cpp"
