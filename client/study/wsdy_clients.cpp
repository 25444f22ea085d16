/*
 * Lays out the page view, the splitter and the tools bar, and gives the open exercise windows the
 * page's size. A resize of the window, a newly opened exercise, the bar's showwindow signal and
 * the splitter's release all end in of_resize, which feeds the children's present rectangles to
 * lay_out_clients and places the result. During a drag just the strip moves; the panes follow at
 * its release. Exercise windows are not held here but reached through the rows of study_modes.
 */
#include "client/study/wsdy_clients.h"

#include "client/sidepanel/study_mode_table.h"
#include "client/study/clients_layout.h"
#include "client/study/control_studyweb.h"
#include "client/texttools/uo_temp_tool.h"
#include "platform/widgets/runtime_color.h"
#include "platform/widgets/static_text.h"

#include <algorithm>
#include <functional>

namespace {

// The splitter takes the mouse while its button is held, so a fast drag
// or a release beside it still reaches it.
class splitter_strip : public platform::StaticText {
  public:
    // The three callbacks are called without a check, so none may be empty: an empty std::function
    // throws when called.
    splitter_strip(QWidget* parent, std::function<void()> down,
                   std::function<void(const platform::MouseMessage&)> move,
                   std::function<void()> up)
        : platform::StaticText(parent), down_(std::move(down)), move_(std::move(move)),
          up_(std::move(up)) {
        setObjectName(QStringLiteral("st_mov"));
        set_captures_mouse(true);
        setCursor(Qt::SizeVerCursor);
    }

  protected:
    void left_button_down_message(const platform::MouseMessage&) override { down_(); }
    void mouse_move_message(const platform::MouseMessage& message) override { move_(message); }
    void left_button_up_message(const platform::MouseMessage&) override { up_(); }

  private:
    std::function<void()> down_;
    std::function<void(const platform::MouseMessage&)> move_;
    std::function<void()> up_;
};

// Visits the open exercise windows in the order of the study modes.
template <class F> void for_each_open_exercise(F&& visit) {
    // A mode whose window is closed gives null and is skipped, so `visit` can take a reference.
    for (const study_mode_row& row : study_modes)
        if (platform::Window* window = row.open_window())
            visit(row, *window);
}

} // namespace

wsdy_clients::wsdy_clients(QWidget* parent)
    : platform::Window(parent), uo_web(new control_studyweb(this)),
      st_mov(new splitter_strip(
          this, [this] { st_mov_mdown(); },
          [this](const platform::MouseMessage& message) { st_mov_mmove(message); },
          [this] { st_mov_mup(); })),
      uo_1(new uo_temp_tool(this)) {
    setObjectName(QStringLiteral("wsdy_clients"));
    make_child_window();
    // The children need a starting place before any layout, because of_resize computes the new
    // rectangles from their present ones.
    const clients_places designed = designed_clients_places();
    uo_web->set_unit_geometry(designed.uo_web);
    st_mov->set_unit_geometry(designed.st_mov);
    uo_1->set_unit_geometry(designed.uo_1);
    // The splitter is of use only beside the bar, so it shows and hides with it. The layout asks
    // uo_1->isHidden() and not `show`, so the bar must have changed its own state before it emits
    // the signal.
    connect(uo_1, &uo_temp_tool::showwindow, this, [this](bool show) {
        platform::run_script(QStringLiteral("wsdy_clients.uo_1.showwindow"), [&] {
            st_mov->setVisible(show);
            of_resize(true);
        });
    });
    // Comes last because a resize event runs of_resize, which uses all three children.
    set_unit_geometry(*this, {0, 0, 2400, 2096});
}

int wsdy_clients::open_window(const QString& ftype, const QString& m_lesdir) {
    const study_mode_row* row = study_mode_named(ftype, Qt::CaseInsensitive);
    if (!row)
        return 0;
    // The layout runs before show(), so that a new window is sized before it appears. Where the
    // row gives null, nothing is laid out, and the result is still 1 since the mode was known.
    if (platform::Window* opened = row->open(this, m_lesdir)) {
        of_resize(true);
        opened->show();
    }
    return 1;
}

int wsdy_clients::of_resize(bool isauto) {
    const UnitRect window = unit_geometry(*this);
    // isHidden() differs from !isVisible() while this window is not shown yet: the bar is then not
    // visible but not hidden either, and keeps its room.
    const clients_layout l =
        lay_out_clients({uo_web->unit_geometry(), st_mov->unit_geometry(), uo_1->unit_geometry()},
                        window.width, window.height, !uo_1->isHidden(), isauto);
    place_in_layout(*uo_web, l.places.uo_web);
    place_in_layout(*st_mov, l.places.st_mov);
    place_in_layout(*uo_1, l.places.uo_1);
    // Exercises keep their position and take just the page's size. A page size below zero, say
    // -40, becomes 0.
    for_each_open_exercise([&](const study_mode_row&, platform::Window& exercise) {
        UnitRect rect = unit_geometry(exercise);
        rect.width = std::max(l.page_width, 0);
        rect.height = std::max(l.page_height, 0);
        set_unit_geometry(exercise, rect);
    });
    return 1;
}

void wsdy_clients::languagachanged() {
    uo_1->of_changelanguage();
    for_each_open_exercise([](const study_mode_row& row, platform::Window& exercise) {
        row.languagechanged(exercise);
    });
}

void wsdy_clients::interfacechanged() {
    // Window and splitter share one colour, so the resting strip blends in. The constructor of
    // neither sets it here, and st_mov_mup repeats the value, so change them together.
    set_background_color(*this, rgb_color(146, 181, 219));
    st_mov->set_backcolor(rgb_color(146, 181, 219));
    uo_web->interfacechanged();
    uo_1->interfacechanged();
    for_each_open_exercise([](const study_mode_row& row, platform::Window& exercise) {
        row.interfacechanged(exercise);
    });
}

void wsdy_clients::resizeEvent(QResizeEvent* event) {
    platform::Window::resizeEvent(event);
    // `isauto` is true because the window changed size, not because the learner placed the
    // splitter.
    platform::run_script(QStringLiteral("wsdy_clients.resize"), [this] { of_resize(true); });
}

void wsdy_clients::st_mov_mdown() {
    // Raised so that the strip stays above the sibling windows it is dragged across.
    st_mov->raise();
    st_mov->set_backcolor(rgb_color(140, 171, 201));
}

void wsdy_clients::st_mov_mmove(const platform::MouseMessage& message) {
    if (!(message.flags & platform::mk_lbutton))
        return;
    // ypos counts from the strip's own top, so its position is added: a strip at 1500 with the
    // pointer at -40 gives 1460 in the window.
    const int pointer_y = st_mov->unit_y() + message.ypos;
    st_mov->set_unit_position(st_mov->unit_x(),
                              dragged_splitter_y(pointer_y, st_mov->unit_height()));
}

void wsdy_clients::st_mov_mup() {
    st_mov->set_backcolor(rgb_color(146, 181, 219));
    // The strip's rectangle, as the drag left it, is what of_resize passes to the layout.
    of_resize(false);
}

#include "moc_wsdy_clients.cpp"
