/*
 * Sets up the word game's window and ties it to the study window around it: opening loads skin and
 * texts, hides the study tools and turns the side page, and closequery undoes the last two. Later
 * resizes are handed on to the frame and the board.
 */
#include "client/wordgame/wf_nwgame.h"

#include "client/exercise_mode/exercise_mode.h"
#include "client/exercise_page/exercise_window_look.h"

#include <algorithm>

// uo_2 has to be created first: Qt stacks later siblings on top, so the board lies over the frame.
wf_nwgame::wf_nwgame()
    : uo_2(new control_interface(this, QStringLiteral("sdyclet"))), uo_1(new uo_game(this)) {
    setObjectName(QStringLiteral("wf_nwgame"));
    make_child_window();
    paint_exercise_ground(*this);
    uo_2->setObjectName(QStringLiteral("uo_2"));
    uo_1->setObjectName(QStringLiteral("uo_1"));
    uo_1->set_unit_geometry({37, 28, 3163, 1836});
    set_unit_geometry(*this, {0, 0, 3122, 2336});
}

void wf_nwgame::open() {
    interfacechanged();
    languagechanged();
    m_tools_hidden.emplace();
    show_study_side_page(study_mode::nwordgame);
}

bool wf_nwgame::closequery() {
    show_study_side_page(QString());
    m_tools_hidden.reset();
    return true;
}

void wf_nwgame::interfacechanged() {
    uo_2->interfacechanged();
}

void wf_nwgame::languagechanged() {
    uo_1->languagechanged();
}

void wf_nwgame::resizeEvent(QResizeEvent* event) {
    platform::Window::resizeEvent(event);
    platform::run_script(QStringLiteral("wf_nwgame.resize"), [this] {
        // The board's offset serves as the margin on both sides: 3122 - 2 * 37 = 3048 wide and
        // 2336 - 2 * 28 = 2280 high.
        const UnitRect window = unit_geometry(*this);
        uo_2->set_unit_geometry({0, 0, window.width, window.height});
        // A window narrower than the board's margins leaves the board no room.
        uo_1->set_unit_size(std::max(window.width - 2 * uo_1->unit_x(), 0),
                            std::max(window.height - 2 * uo_1->unit_y(), 0));
    });
}

#include "moc_wf_nwgame.cpp"
