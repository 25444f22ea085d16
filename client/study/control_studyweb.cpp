/*
 * Wraps the lesson page view in a frame and turns what happens in it into signals of its own. The
 * view's three signals each pass through run_script under a name of their own before reaching
 * their handler. Clicks count only after document_complete has set m_isdocreadfinished; from then
 * on a left click reports selected text or an element, and a right click may ask for the text
 * menu.
 */
#include "client/study/control_studyweb.h"

#include "client/controls/control_interface.h"
#include "platform/core/runtime_error.h"
#include "platform/web/lesson_page_view.h"
#include "platform/widgets/runtime_color.h"

#include <QPalette>

control_studyweb::control_studyweb(QWidget* parent)
    : platform::Control(parent), ole_web(new platform::LessonPageView(this)),
      uo_1(new control_interface(this, QStringLiteral("sdyclet"))) {
    setObjectName(QStringLiteral("control_studyweb"));
    // The frame lies behind the page and lets the mouse through to the view.
    uo_1->lower();
    uo_1->setEnabled(false);
    // set_backcolor takes a single colour number, so the palette's button colour is taken apart
    // and put together again with rgb_color.
    const QColor button_face = QPalette().color(QPalette::Button);
    set_backcolor(rgb_color(button_face.red(), button_face.green(), button_face.blue()));
    // The position matters beyond this line: of_resize uses 37 and 28 as the margins on all sides.
    ole_web->set_unit_geometry({37, 28, 1879, 1256});
    connect(ole_web, &platform::LessonPageView::document_complete, this, [this] {
        platform::run_script(QStringLiteral("control_studyweb.ole_web.documentcomplete"),
                             [this] { documentcomplete(); });
    });
    // The inner function refers to the click by reference, so it has to run before this slot
    // returns.
    connect(ole_web, &platform::LessonPageView::clicked, this,
            [this](const platform::PageClick& click) {
                platform::run_script(QStringLiteral("control_studyweb.ole_web.clicked"),
                                     [&] { clicked(click); });
            });
    connect(ole_web, &platform::LessonPageView::right_pressed, this,
            [this](const platform::PageClick& click) {
                platform::run_script(QStringLiteral("control_studyweb.ole_web.rbuttondown"),
                                     [&] { rbuttondown(click); });
            });
    set_unit_size(2121, 1244);
}

// The view's own x and y serve as the margin on both sides. At 2121 x 1244 the view becomes 2047 x
// 1188, and its position stays put.
void control_studyweb::of_resize() {
    uo_1->set_unit_size(unit_width(), unit_height());
    ole_web->set_unit_size(unit_width() - 2 * ole_web->unit_x(),
                           unit_height() - 2 * ole_web->unit_y());
}

void control_studyweb::interfacechanged() {
    uo_1->interfacechanged();
}

void control_studyweb::documentcomplete() {
    m_isdocreadfinished = true;
}

// A selected text goes alone; otherwise the element the click concerns does
// (the nearest one, from the element under the pointer outwards, that
// carries a "softtype"), after a selection without text has cleared the
// current text.
void control_studyweb::clicked(const platform::PageClick& click) {
    if (!m_isdocreadfinished)
        return;
    // An empty text selection emits both signals: text_selected with an empty string, then
    // element_clicked below. A selection with text stops after the first.
    if (click.selection == u"Text") {
        emit text_selected(click.text);
        if (!click.text.isEmpty())
            return;
    }
    // Without a "softtype" on the way outwards, the element right under the pointer is sent
    // instead.
    emit element_clicked(click.nearest(QStringLiteral("softtype")).value_or(click.under_pointer()));
}

// The signal carries no text; it just says that the right button went down on a selection that has
// some.
void control_studyweb::rbuttondown(const platform::PageClick& click) {
    if (m_isdocreadfinished && click.selection == u"Text" && !click.text.isEmpty())
        emit text_menu_asked();
}

#include "moc_control_studyweb.cpp"
