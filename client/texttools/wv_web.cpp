#include "client/texttools/wv_web.h"

#include "client/app/workpaths.h"
#include "platform/lesson_page_view.h"
#include "platform/units.h"

wv_web::wv_web() : ole_1(new platform::LessonPageView(this)) {
    setObjectName(QStringLiteral("wv_web"));
    ole_1->setObjectName(QStringLiteral("ole_1"));
    ole_1->set_bridge_folders({getworkpath(QStringLiteral("xmlparse"))});
    set_unit_geometry(*this, {0, 0, 2798, 1928});
    center_on_screen(*this);
}

int wv_web::gotourl(const QString& url) {
    ole_1->navigate(url);
    return 1;
}

void wv_web::resizeEvent(QResizeEvent* event) {
    platform::Window::resizeEvent(event);
    ole_1->setGeometry(rect());
}

wv_web* open_result_page(const QString& address) {
    auto* viewer = new wv_web;
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->platform::Window::open_window();
    viewer->gotourl(address);
    return viewer;
}
