/*
 * Implements the title, the folding and the stacking shared by the study page's tool groups. A
 * title click goes to setexpanding(), which starts the timing; each tick changes the height by one
 * step, and movey() then passes the new position down the chain. The holder should place the
 * groups, link them with setchild() and only then call constructor(), because the gaps and the
 * full height are measured from the open layout.
 */
#include "client/sidepanel/control_studytree_tool.h"

#include "client/controls/control_button.h"
#include "platform/widgets/runtime_color.h"

namespace {

constexpr double step_seconds = 0.01;
// Heights change by these units per tick. A group 400 high with a strip of 90 opens in 7 ticks,
// the last one adding only 10, and collapses in 6.
constexpr int grow_step = 50;
constexpr int shrink_step = 60;

} // namespace

control_studytree_tool::control_studytree_tool(QWidget* parent, const UnitRect& placed,
                                               bool expanding, title_presets title)
    : platform::Control(parent),
      uo_1(new control_button2state(this,
                                    {.button_facehadle = QStringLiteral("but2state"),
                                     .button_text = title.caption,
                                     .mouse_downx = 16,
                                     .mouse_downy = 24,
                                     .mouse_upx = 10,
                                     .mouse_upy = 20},
                                    {.button_icofile = title.icon, .button_state = false})),
      timing_1(new platform::Timing(this)), m_isexpanding(expanding) {
    setObjectName(QStringLiteral("control_studytree_tool"));
    set_backcolor(rgb_color(255, 255, 255));
    set_unit_geometry(placed);
    uo_1->setObjectName(QStringLiteral("uo_1"));
    uo_1->set_unit_geometry({0, 0, 709, 104});
    timing_1->setObjectName(QStringLiteral("timing_1"));
    connect(uo_1, &control_button::mouseup, this, [this] { setexpanding(!m_isexpanding); });
    connect(timing_1, &platform::Timing::timer, this, &control_studytree_tool::timing_1_timer);
}

void control_studytree_tool::constructor() {
    set_backcolor(rgb_color(144, 179, 218));
    // The full height must be saved before the shrink below, or the group could open only to its
    // strip.
    m_height = unit_height();
    uo_1->set_unit_size(unit_width(), uo_1->unit_height());
    if (!m_isexpanding) {
        set_unit_size(unit_width(), m_smallheight);
        // The group stays where it is; the call pulls up the groups linked below it.
        movey(unit_y());
    }
}

int control_studytree_tool::setchild(control_studytree_tool* rchild) {
    m_next = rchild;
    // The gap is taken from the current layout. With this group at y 100 and 400 high, and
    // `rchild` at 520, it is 20; measured after a collapse to 90 it would be 330. `rchild` must
    // not be null, and the chain must not loop, since movey() follows it to its end.
    m_spacey = rchild->unit_y() - (unit_y() + unit_height());
    movey(unit_y());
    return 1;
}

void control_studytree_tool::movey(int my) {
    // The next position is worked out from `my`, not from the old y, so the groups below can move
    // first.
    if (m_next)
        m_next->movey(my + unit_height() + m_spacey);
    set_unit_position(unit_x(), my);
}

int control_studytree_tool::setexpanding(bool isok) {
    if (isok == m_isexpanding)
        return 0;
    m_isexpanding = isok;
    // A reversal during an animation only turns the running steps round, so
    // the group grows back to the height it had before this collapse began.
    if (!timing_1->running()) {
        // A collapse from rest saves the height of that moment, so a size set since construction
        // is restored on opening.
        if (!isok)
            m_height = unit_height();
        timing_1->start(step_seconds);
    }
    return 1;
}

void control_studytree_tool::timing_1_timer() {
    const int height = unit_height();
    int next = 0;
    if (m_isexpanding) {
        // The step is cut off at the full height, so `next` meets it exactly and the timing stops;
        // the collapse does the same at the strip's height.
        next = height + grow_step < m_height ? height + grow_step : m_height;
        if (next == m_height)
            timing_1->stop();
    } else {
        next = height - shrink_step > m_smallheight ? height - shrink_step : m_smallheight;
        if (next == m_smallheight)
            timing_1->stop();
    }
    set_unit_size(unit_width(), next);
    movey(unit_y());
}

control_button* control_studytree_tool::add_button(const char* name, const UnitRect& place,
                                                   control_button_variables presets) {
    auto* button = new control_button(this, std::move(presets));
    button->setObjectName(QString::fromLatin1(name));
    button->set_unit_geometry(place);
    button->set_pointer(QStringLiteral("HyperLink!"));
    return button;
}

// The title and the content buttons are different control types, so the move focus is cleared for
// both.
void control_studytree_tool::mouse_move_message(const platform::MouseMessage&) {
    con_clear_button_movefocus();
    con_clear_button2state_movefocus();
}

#include "moc_control_studytree_tool.cpp"
