/*
 * Builds the window of a result page and turns clicks in the page into speech or animation.
 * open_result_page creates a viewer that deletes itself on closing, opens it and then starts the
 * page. From there the page view signals each click, which passes through run_script to clicked,
 * where the action is chosen. Layout works in layout units from the client size: caption pictures
 * by the width, the page between fixed margins.
 */
#include "client/texttools/wv_web.h"

#include "client/app/declared_functions.h"
#include "client/app/workpaths.h"
#include "client/controls/control_interface.h"
#include "client/controls/control_picbutton.h"
#include "client/texttools/result_page_click.h"
#include "platform/web/lesson_page_view.h"
#include "platform/widgets/units.h"

#include <algorithm>

namespace {

// Distances in layout units from the edges of the client area. At the opening size of 2798 by 1928
// the page gets 2798 - 46 - 50 = 2702 by 1928 - 180 - 110 = 1638.
constexpr int page_x = 46;
constexpr int page_y = 180;
constexpr int page_right_margin = 50;
constexpr int page_bottom_margin = 110;

} // namespace

// Members are initialised in the order the header declares them, and a later child widget lies
// above an earlier one. Moving uo_face down in the header would put the frame over the pictures.
wv_web::wv_web()
    : uo_face(new control_interface(this, QStringLiteral("wsech"))),
      p_close(caption_picbutton(this, QStringLiteral("stdyclose"))),
      p_max(caption_picbutton(this, QStringLiteral("stdymax"))),
      p_min(caption_picbutton(this, QStringLiteral("stdymin"))),
      ole_1(new platform::LessonPageView(this)) {
    setObjectName(QStringLiteral("wv_web"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    uo_face->setObjectName(QStringLiteral("uo_face"));
    ole_1->setObjectName(QStringLiteral("ole_1"));
    ole_1->set_unit_position(page_x, page_y);
    // The page reads the result file from the user's temporary folder.
    ole_1->set_bridge_folders(
        {getworkpath(QStringLiteral("xmlparse")), getworkpath(QStringLiteral("curuser.temp"))});
    set_unit_geometry(*this, {0, 0, 2798, 1928});

    connect(p_close, &control_picbutton::clicked, this, &QWidget::close);
    connect(p_max, &control_picbutton::clicked, this, &wv_web::toggle_maximised);
    connect(p_min, &control_picbutton::clicked, this, &QWidget::showMinimized);
    connect(
        ole_1, &platform::LessonPageView::clicked, this, [this](const platform::PageClick& click) {
            platform::run_script(QStringLiteral("wv_web.ole_1.clicked"), [&] { clicked(click); });
        });
}

void wv_web::open() {
    uo_face->interfacechanged();
    platform::center_on_screen(*this);
}

void wv_web::gotourl(const platform::PageAddress& urladdr) {
    ole_1->navigate(urladdr);
}

// A client area too small for the margins leaves the page without size.
void wv_web::lay_out() {
    // A minimised window keeps its last layout.
    if (isMinimized())
        return;
    const UnitRect client = unit_geometry(*this);
    place_caption_picbuttons(p_close, p_max, p_min, client.width);
    uo_face->set_unit_size(client.width, client.height);
    ole_1->set_unit_size(std::max(client.width - page_x - page_right_margin, 0),
                         std::max(client.height - page_y - page_bottom_margin, 0));
}

void wv_web::mousedown(const platform::MouseMessage& message) {
    drag_by_band(*this, message);
}

void wv_web::mousemove(const platform::MouseMessage&) {
    con_clear_picbutton_movefocus();
}

void wv_web::clicked(const platform::PageClick& click) {
    if (!ole_1->page_loaded())
        return;
    const result_page_action action = result_page_click_action(click);
    switch (action.what) {
    case result_page_action::kind::speak:
        ns_speakpinyin(action.text);
        break;
    case result_page_action::kind::movie:
        // Calling an empty std::function throws, so a viewer opened without a player ignores these
        // clicks.
        if (play_movie)
            play_movie(action.text);
        break;
    case result_page_action::kind::none:
        break;
    }
}

wv_web* open_result_page(const platform::PageAddress& address,
                         std::function<void(const QString& text)> play_movie) {
    auto* viewer = new wv_web;
    // Set before the page starts loading, so no click can arrive ahead of it. The returned pointer
    // dangles once the user closes the window; a caller that keeps it needs a QPointer.
    viewer->play_movie = std::move(play_movie);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->open_window();
    viewer->gotourl(address);
    return viewer;
}

#include "moc_wv_web.cpp"
