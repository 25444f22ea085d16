/*
 * Places the frame and the page of a reading window and passes selected page text on. The
 * constructor sets the designed page place; after that each resize works out both places with
 * lay_out_reading_window and applies them in layout units.
 */
#include "client/sentence_exercises/sentence_reading_window.h"

#include "client/exercise_mode/exercise_mode.h"
#include "platform/core/runtime_error.h"

#include <algorithm>

namespace {

constexpr UnitRect page_corner{37, 28, 3113, 1248};

} // namespace

// A window of 3187 by 1304 gives the designed page, 3113 by 1248, since the margins take 74 and 56
// in all. A width of 50 would give -24 and is held at 0.
reading_places lay_out_reading_window(int width, int height) {
    return {.uo_face = {0, 0, width, height},
            .ole_2 = {page_corner.x, page_corner.y, std::max(width - 2 * page_corner.x, 0),
                      std::max(height - 2 * page_corner.y, 0)}};
}

sentence_reading_window::sentence_reading_window(const kind& what)
    : sentence_lesson_window({.name = what.name,
                              .face = "sdyclet",
                              .section = what.section,
                              .mode = what.mode,
                              .data_file = what.data_file,
                              .page = what.page,
                              .role_images = what.role_images}) {
    ole_1->hide();
    set_unit_geometry(*ole_2, page_corner);
}

// Clicks are dropped until the page has loaded, and after that unless their selection is Text.
void sentence_reading_window::page_clicked(const platform::PageClick& click) {
    if (ole_2->page_loaded() && click.selection == u"Text")
        pass_selected_text(click.text);
}

void sentence_reading_window::resizeEvent(QResizeEvent* event) {
    platform::Window::resizeEvent(event);
    platform::run_script(QLatin1String(m_lesson.name) + QStringLiteral(".resize"), [this] {
        const UnitRect window = unit_geometry(*this);
        const reading_places places = lay_out_reading_window(window.width, window.height);
        set_unit_geometry(*uo_face, places.uo_face);
        set_unit_geometry(*ole_2, places.ole_2);
    });
}

#include "moc_sentence_reading_window.cpp"
