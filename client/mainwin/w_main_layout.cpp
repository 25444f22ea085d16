// The main window's layout, pages, texts and colours.
#include "client/app/settings.h"
#include "client/app/workpaths.h"
#include "client/controls/control_interface.h"
#include "client/controls/control_picbutton.h"
#include "client/controls/uo_title.h"
#include "client/library/control_locallessons.h"
#include "client/mainwin/control_mainstatebar.h"
#include "client/mainwin/control_maintools.h"
#include "client/mainwin/control_mainwebpage.h"
#include "client/mainwin/control_toolsbox.h"
#include "client/mainwin/main_layout.h"
#include "client/mainwin/w_main.h"
#include "client/mainwin/wm_main.h"
#include "client/users/local_users.h"
#include "platform/widgets/runtime_color.h"
#include "platform/widgets/static_text.h"

// Works the whole arrangement out from the window's current size in layout units:
// lay_out_main_window returns one rectangle per control, and the rest only applies them. No
// earlier position is read.
void w_main::lay_out() {
    const UnitRect client = unit_geometry(*this);
    const main_layout l = lay_out_main_window(client.width, client.height);
    place_in_layout(*p_close, l.p_close);
    place_in_layout(*p_max, l.p_max);
    place_in_layout(*p_min, l.p_min);
    place_in_layout(*p_menu, l.p_menu);
    place_in_layout(*uo_face, l.uo_face);
    place_in_layout(*uo_log, l.uo_log);
    // The pages share one rectangle, and the hidden ones are placed as well, so showpage can
    // switch between them without a new layout.
    for (platform::Control* page : std::initializer_list<platform::Control*>{
             uo_lessonlist, uo_toolsbox, uo_resdown, uo_sutrares})
        place_in_layout(*page, l.page);
    place_in_layout(*uo_tab, l.uo_tab);
    place_in_layout(*uo_statebar, l.uo_statebar);
    place_in_layout(*st_btmtxt, l.st_btmtxt);
}

// Matches the name without regard to case, so "ResDown" shows uo_resdown. An empty or unknown name
// leaves the current page shown, and the result is 1 either way.
int w_main::showpage(const QString& uname) {
    const QString name = uname.toLower();
    const std::pair<const char*, platform::Control*> pages[] = {{"locallessons", uo_lessonlist},
                                                                {"toolsbox", uo_toolsbox},
                                                                {"resdown", uo_resdown},
                                                                {"sutrares", uo_sutrares}};
    const auto shown = std::find_if(std::begin(pages), std::end(pages),
                                    [&](const auto& page) { return name == page.first; });
    if (shown != std::end(pages)) {
        // Shown before the others are hidden, so the switch has no moment without a page.
        shown->second->show();
        for (const auto& [page_name, page] : pages)
            if (page != shown->second)
                page->hide();
    }
    // Receives the name as it was given, not lower-cased, and also when no page matched.
    uo_tab->setbuttonstate(uname);
    return 1;
}

void w_main::languagechanged() {
    setWindowTitle(getlanguagevalue("WMAIN", "WMAIN_TITLE"));
    p_close->setToolTip(getlanguagevalue("WINDOW", "pbtClose"));
    p_max->setToolTip(getlanguagevalue("WINDOW", "pbtMax"));
    p_min->setToolTip(getlanguagevalue("WINDOW", "pbtMin"));
    // Only the menu may be null here; the title buttons, tab bar and pages must exist before this
    // is called.
    if (mpopmenu)
        mpopmenu->languagechanged();
    uo_tab->languagechanged();
    uo_lessonlist->languagechanged();
    uo_toolsbox->languagechanged();
    uo_resdown->languagechanged();
}

// The colours are the window's own, whatever the skin.
void w_main::interfacechanged() {
    st_btmtxt->set_backcolor(rgb_color(110, 147, 199));
    uo_statebar->setbackcolor(rgb_color(111, 148, 200));
    uo_statebar->setbarcolor(rgb_color(111, 148, 200));
    uo_face->interfacechanged();
    uo_tab->interfacechanged();
    uo_lessonlist->interfacechanged();
    uo_toolsbox->interfacechanged();
    uo_resdown->interfacechanged();
}

// Only an empty text rebuilds the line; other texts are dropped, also with 1. User 1001 named
// Student, online, gives "Online - 1001(Student)".
int w_main::setstate(const QString& txt) {
    if (!txt.isEmpty())
        return 1;
    QString state =
        (getonlinestate() ? QStringLiteral("Online - ") : QStringLiteral("Offline! - ")) +
        getcuruserinfo(QStringLiteral("ID")) + u'(' + getcuruserinfo(QStringLiteral("NAME")) + u')';
    // The notice is read anew at each rebuild, so it appears with the next setstate("") after the
    // watch gave up.
    if (m_downloaderwatch.given_up())
        state += QStringLiteral("  ") + getlanguagevalue("WMAIN", "msgcDownloaderStopped");
    uo_statebar->st_1->set_text(state);
    return 1;
}

// Read back from the label, so no second copy of the text can differ from what is shown.
QString w_main::statetext() const {
    return uo_statebar->st_1->text();
}
