// Opening a lesson in the study window.
#include "client/app/settings.h"
#include "client/app/text_files.h"
#include "client/app/workpaths.h"
#include "client/controls/control_button.h"
#include "client/controls/control_checkbox.h"
#include "client/sidepanel/control_studytree.h"
#include "client/study/collocate_script.h"
#include "client/study/control_studyweb.h"
#include "client/study/w_state.h"
#include "client/study/w_study.h"
#include "client/users/local_users.h"
#include "platform/core/files.h"
#include "platform/core/profile.h"
#include "platform/web/lesson_page_view.h"
#include "platform/widgets/message_box.h"
#include "platform/widgets/paint_at_once.h"
#include "platform/widgets/runtime_color.h"

#include <QApplication>

namespace {

QWidget* main_window() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == u"w_main")
            return widget;
    return nullptr;
}

// The loading notice stands over the main window while the lesson is taken
// in, one at a time; it is painted before the work starts, which does not
// return to the event loop.
w_state* open_loading_window() {
    QPointer<w_state>& loading = platform::global_instance<w_state>();
    if (!loading || loading->closed()) {
        loading = new w_state(main_window());
        loading->setAttribute(Qt::WA_DeleteOnClose);
        loading->open_window();
        platform::paint_at_once(*loading);
    }
    return loading;
}

// A lesson's syntax or exercise file counts when it holds an entry.
bool has_entries(const QString& xmlfile) {
    return file_exists(xmlfile) && !of_isxmlfileempty(xmlfile);
}

} // namespace

int w_study::setcurrentlesson(const QString& _lessonid, const QString& _lessonname) {
    QPointer<w_state> loading = open_loading_window();
    if (isMinimized())
        setWindowState(Qt::WindowMaximized);
    m_currentlessonsid = _lessonid;
    setWindowTitle(title_text + QStringLiteral(" - [") + _lessonname + u']');
    m_currentlessonsdir = getcuruserfileaddr(_lessonid + u'/');
    m_currentlessonshtml = m_currentlessonsdir + QStringLiteral("main.html");
    if (!is_plain_folder_name(_lessonid) || !file_exists(m_currentlessonshtml)) {
        message_box(getlanguagevalue("WSTUDY", "msgtError"),
                    getlanguagevalue("WSTUDY", "msgcNotFindEntry"));
        if (loading)
            loading->close();
        close();
        return 0;
    }
    m_parseversion = read_profile_string(m_currentlessonsdir + QStringLiteral("version.ini"),
                                         QStringLiteral("Parse"), QStringLiteral("VerID"),
                                         QStringLiteral("0001"));
    uo_web->ole_web->set_bridge_folders({m_currentlessonsdir, getworkpath("xmlparse")});
    uo_web->ole_web->navigate(m_currentlessonshtml);
    control_studytree_client* page = uo_left->uo_study;
    if (m_parseversion == u"0001") {
        page->uo_2->uo_7->st_1->set_textcolor(rgb_color(200, 200, 200));
        page->uo_2->uo_7->setEnabled(false);
    } else {
        page->uo_2->uo_2->setstate(true);
    }
    if (!has_entries(m_currentlessonsdir + QStringLiteral("syntax.xml")))
        page->uo_1->uo_6->setenabled(false);
    if (!has_entries(m_currentlessonsdir + QStringLiteral("exercise.xml")))
        page->uo_4->uo_2->setenabled(false);
    if (!getonlinestate())
        page->uo_3->uo_5->setenabled(false);
    // The lesson's paths are the learner's own: the script goes to the user's
    // temporary folder, which no lesson page is served from.
    if (const QString temp = getworkpath("curuser.temp"); !temp.isEmpty())
        filewritetxt(temp + QStringLiteral("collocate.js"),
                     collocate_script(m_currentlessonsdir,
                                      m_currentlessonsdir + QStringLiteral("style.ini")));
    show();
    if (loading)
        loading->close();
    return 1;
}
