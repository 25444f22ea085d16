/*
 * Loads a lesson into a page template and passes the page's clicks on. set_page_template() comes
 * first, then setlessondir(), which stores the folder and navigates. When the page reports
 * completion, the ready flag is set and the derived window's hook runs; from then on clicks go
 * either to the study window as text or to the derived window as an element.
 */
#include "client/exercise_page/exercise_page_window.h"

#include "client/app/workpaths.h"
#include "client/controls/control_interface.h"
#include "client/exercise_mode/exercise_mode.h"
#include "client/exercise_page/exercise_window_look.h"
#include "client/exercise_page/page_click.h"
#include "platform/core/files.h"

#include <algorithm>

// The frame is created before the page because Qt stacks later children above earlier ones.
exercise_page_window::exercise_page_window(const QString& name, const QString& page,
                                           const QString& data_file)
    : uo_2(new control_interface(this, QStringLiteral("sdyclet"))),
      ole_2(new platform::LessonPageView(this)), page_(page), data_file_(data_file) {
    setObjectName(name);
    make_child_window();
    paint_exercise_ground(*this);
    uo_2->setObjectName(QStringLiteral("uo_2"));
    ole_2->setObjectName(QStringLiteral("ole_2"));
    ole_2->set_unit_geometry({37, 28, 1810, 1312});
    // Set once both children exist, since a resize runs of_resize(), which uses them.
    set_unit_geometry(*this, {0, 0, 3122, 2336});
    connect(ole_2, &platform::LessonPageView::document_complete, this, [this] {
        platform::run_script(objectName() + QStringLiteral(".ole_2.documentcomplete"), [this] {
            m_isdocreadfinished = true;
            documentcomplete();
        });
    });
    connect(ole_2, &platform::LessonPageView::clicked, this, &exercise_page_window::clicked);
}

platform::PageAddress exercise_page_window::page_address(const QString& page,
                                                         const QString& data_file,
                                                         const QString& lessondir,
                                                         bool traditional) {
    // The paths are joined as they are, so the folder must end in "/": "a/" and "b.xml" give
    // "a/b.xml", "a/" and then the switch.
    return {page,
            {lessondir + data_file, lessondir,
             traditional ? QStringLiteral("1") : QStringLiteral("0")}};
}

// Must run before setlessondir(), which passes on whatever m_prshtmlfilename holds; that is empty
// until this call.
void exercise_page_window::set_page_template() {
    m_prshtmlfilename = getworkpath(QStringLiteral("xmlparse")) + page_;
}

int exercise_page_window::setlessondir(const QString& m_lessondir) {
    m_curlessondir = m_lessondir;
    // The new folder is already stored at this point, while the view keeps what it showed. The
    // answer is 1 as well, so callers cannot tell the two cases apart.
    if (!file_exists(m_curlessondir + data_file_))
        return 1;
    // Given to the view before the load starts, so they hold for the page being opened.
    ole_2->set_bridge_folders(QStringList{m_curlessondir, getworkpath(QStringLiteral("xmlparse"))} +
                              more_page_folders());
    // The switch is read at this moment; turning it later changes nothing here until the next
    // call.
    ole_2->navigate(page_address(m_prshtmlfilename, data_file_, m_curlessondir,
                                 study_content_shown(traditional_switch)));
    return 1;
}

void exercise_page_window::interfacechanged() {
    uo_2->interfacechanged();
}

void exercise_page_window::of_resize() {
    // The page's x and y serve as margins on both sides: a window of 3122 x 2336 leaves 3122 - 2 *
    // 37 = 3048 by 2336 - 2 * 28 = 2280 units.
    const UnitRect window = unit_geometry(*this);
    uo_2->set_unit_geometry({0, 0, window.width, window.height});
    // A window narrower than the margins leaves the page no room.
    ole_2->set_unit_size(std::max(window.width - 2 * ole_2->unit_x(), 0),
                         std::max(window.height - 2 * ole_2->unit_y(), 0));
}

void exercise_page_window::resizeEvent(QResizeEvent* event) {
    platform::Window::resizeEvent(event);
    platform::run_script(objectName() + QStringLiteral(".resize"), [this] { of_resize(); });
}

void exercise_page_window::clicked(const platform::PageClick& click) {
    platform::run_script(objectName() + QStringLiteral(".ole_2.clicked"), [&] {
        if (!m_isdocreadfinished)
            return;
        // Just the text kind is singled out, so a kind added later would reach htmlclickobject()
        // too.
        const page_click_action action = page_click_action_of(click);
        if (action.kind == page_click_action::Kind::text)
            pass_selected_text(action.text);
        else
            htmlclickobject(action.element);
    });
}

#include "moc_exercise_page_window.cpp"
