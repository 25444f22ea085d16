/*
 * Shows the site in a web view and passes its clicks on to the study window's calls. Opening loads
 * g_webhttpaddr through gotourl, which clears m_isdocreadfinished; the browser's load_finished
 * sets it again, and clicks in between are dropped. Layout computes the rectangles from the
 * window's size, then places them.
 */
#include "client/homepage/wv_homepage.h"

#include "client/app/globals.h"
#include "client/controls/control_interface.h"
#include "client/controls/control_picbutton.h"
#include "client/homepage/homepage_click.h"
#include "client/homepage/homepage_layout.h"
#include "client/homepage/homepage_study.h"
#include "platform/web/web_browser.h"

#include <algorithm>

namespace {

// The three buttons start on the same rectangle; the layout applied in the constructor moves them
// apart.
control_picbutton* caption_button(QWidget* parent, const QString& picture) {
    auto* button = skin_picbutton(parent, picture, designed_homepage_layout().p_close);
    button->m_soundfiletitle.clear();
    button->set_originalsize(false);
    button->set_pointer(QStringLiteral("HyperLink!"));
    button->setObjectName(picture);
    return button;
}

// Sizes the rules make negative stand as 0 until the next layout.
void place(QWidget& control, const UnitRect& rect) {
    set_unit_geometry(control, without_negative_size(rect));
}

} // namespace

wv_homepage::wv_homepage()
    : uo_face(new control_interface(this, QStringLiteral("wweb"))),
      ole_1(new platform::WebBrowser(this)), p_min(caption_button(this, QStringLiteral("webmin"))),
      p_max(caption_button(this, QStringLiteral("webmax"))),
      p_close(caption_button(this, QStringLiteral("webclose"))) {
    setObjectName(QStringLiteral("wv_homepage"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    uo_face->setObjectName(QStringLiteral("uo_face"));
    // The frame covers the whole window; disabled, it handles no mouse input of its own.
    uo_face->setEnabled(false);
    ole_1->setObjectName(QStringLiteral("ole_1"));
    set_unit_geometry(*this, designed_homepage_layout().uo_face);
    place(lay_out_homepage(designed_homepage_layout().uo_face.width,
                           designed_homepage_layout().uo_face.height));

    // The flag means that a load has ended, not that it succeeded: a refused address sets it too.
    connect(ole_1, &platform::WebBrowser::load_finished, this,
            [this] { m_isdocreadfinished = true; });
    connect(ole_1, &platform::WebBrowser::clicked, this, [this](const platform::PageClick& click) {
        platform::run_script(QStringLiteral("wv_homepage.ole_1.clicked"), [&] { clicked(click); });
    });
    connect(p_close, &control_picbutton::clicked, this, &QWidget::close);
    connect(p_max, &control_picbutton::clicked, this, &wv_homepage::toggle_maximised);
    connect(p_min, &control_picbutton::clicked, this, &QWidget::showMinimized);
}

void wv_homepage::open() {
    uo_face->interfacechanged();
    platform::center_on_screen(*this);
    // Set before loading starts, so that it is in place when the first click can come.
    ole_1->trust_clicks_from(QUrl(g_webhttpaddr));
    gotourl(g_webhttpaddr);
}

void wv_homepage::gotourl(const QString& urladdr) {
    // Cleared before navigating, so that the end of the new load cannot be wiped out by a late
    // reset.
    m_isdocreadfinished = false;
    ole_1->navigate(urladdr);
}

// The helper needs its :: here, because the member of the same name hides it inside the class.
void wv_homepage::place(const homepage_layout& l) {
    ::place(*p_close, l.p_close);
    ::place(*p_max, l.p_max);
    ::place(*p_min, l.p_min);
    ::place(*uo_face, l.uo_face);
    ::place(*ole_1, l.ole_1);
}

void wv_homepage::lay_out() {
    if (isMinimized())
        return;
    const UnitRect client = unit_geometry(*this);
    place(lay_out_homepage(client.width, client.height));
}

// Only while a page has completed, and only through the study window.
void wv_homepage::clicked(const platform::PageClick& click) {
    if (!m_isdocreadfinished)
        return;
    const homepage_action action = homepage_click_action(click);
    if (action.what == homepage_action::read_aloud)
        homepage_study().of_readtxt(action.text);
    else if (action.what == homepage_action::movie)
        homepage_study().of_movie(action.text);
}

#include "moc_wv_homepage.cpp"
