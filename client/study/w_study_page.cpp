// Selected text and its menu, reading aloud, printing and the page's display
// switches.
#include "client/app/declared_functions.h"
#include "client/app/globals.h"
#include "client/app/settings.h"
#include "client/controls/control_checkbox.h"
#include "client/exercise_mode/exercise_mode.h"
#include "client/sidepanel/control_studytree.h"
#include "client/study/control_studyweb.h"
#include "client/study/selection_text.h"
#include "client/study/w_study.h"
#include "client/texttools/pop_lesson.h"
#include "client/texttools/uo_temp_tool.h"
#include "platform/web/lesson_page_view.h"
#include "platform/widgets/message_box.h"
#include "platform/widgets/shell.h"

#include <QCursor>

namespace {

// The page's display switches: the number getMenuNote takes, and the side
// panel's check box that holds the state ("showversion" has none).
struct content_switch {
    const char* name;
    int number;
    // A pointer to member, applied to the side panel's page at each call, so the table needs no
    // window to exist. Null means no check box.
    control_checkbox* const control_studytree_tool_b::*box;
};

const content_switch content_switches[] = {
    {"newword", 1, &control_studytree_tool_b::uo_2},
    {"showversion", 2, nullptr},
    {"hidepinyin", 3, &control_studytree_tool_b::uo_4},
    {"hidechinese", 4, &control_studytree_tool_b::uo_5},
    {"hideversion", 5, &control_studytree_tool_b::uo_6},
    {traditional_switch, 6, &control_studytree_tool_b::uo_7}};

// Only the name asked for is lower-cased, so names in the table must be lower case to be found. An
// unknown name gives null.
const content_switch* find_switch(const QString& name) {
    const QString lower = name.toLower();
    for (const content_switch& entry : content_switches)
        if (lower == QLatin1String(entry.name))
            return &entry;
    return nullptr;
}

} // namespace

// The order matters: the bar must hold the new text before of_mouse_click(), which passes the bar
// an action code but no text.
int w_study::setcurrentselecttext(const QString& txt) {
    m_curtxt = cut_selection(txt);
    uo_1->of_movie(m_curtxt);
    uo_1->setcurtxt(m_curtxt);
    of_mouse_click(mouse_option);
    return 1;
}

// The menu's items act on the tools bar's current text, which the last left
// click set, so the menu opens only while the bar holds one.
void w_study::open_text_menu() {
    if (uo_1->getcurtext().isEmpty())
        return;
    auto* menu = new pop_lesson(uo_1);
    menu->of_changelanguage();
    menu->popmenu(QCursor::pos());
}

// Turns the option into the tools bar's code, so "trans" runs "fy". Case counts, and an option not
// listed does nothing: the click then only sets the text.
void w_study::of_mouse_click(const QString& options) {
    const std::pair<const char*, const char*> actions[] = {
        {"pinyin", "py"}, {"trans", "fy"}, {"tobig5", "zh"}, {"analyse", "fx"}, {"sound", "ld"}};
    for (const auto& [option, code] : actions)
        if (options == QLatin1String(option)) {
            uo_1->action_function(QString::fromLatin1(code));
            return;
        }
}

void w_study::of_readtxt(const QString& txt) {
    // With at least one library the text is spoken, and any result but 1 brings up the error
    // message. With none, the learner is asked first, and only the answer 1 opens the web page.
    if (getlibcount() >= 1) {
        if (speaktext(txt) != 1)
            message_box(QStringLiteral("Morivanta TTS"),
                        QStringLiteral("Text to Speech error, please download Voice Data."));
        return;
    }
    if (message_box(getlanguagevalue("WSTUDY", "msgTTSHint"),
                    getlanguagevalue("WSTUDY", "msgqDownTTS"), MessageIcon::Question,
                    MessageButtons::YesNo) == 1)
        open_web_address(g_webhttpaddr + QStringLiteral("web/SmallTools.aspx"));
}

// This opens the page setup; the preview is print_lesson().
void w_study::lesson_print() {
    uo_web->ole_web->page_setup();
}

void w_study::print_lesson() {
    uo_web->ole_web->print_preview();
}

void w_study::save_as() {
    uo_web->ole_web->save_as();
}

int w_study::setcontentstate(const QString& strtype, const QString& strstate) {
    // Anything but "true", in any case, counts as off: "hidepinyin" with "True" runs
    // getMenuNote(3,1); and with "yes" getMenuNote(3,0);.
    const QChar digit = strstate.toLower() == u"true" ? u'1' : u'0';
    // The script gets only the table's number and this digit, never the caller's text. An unknown
    // name runs nothing, and the result is still 1.
    if (const content_switch* found = find_switch(strtype))
        uo_web->ole_web->run_page_script(
            QStringLiteral("getMenuNote(%1,%2);").arg(found->number).arg(digit));
    return 1;
}

// The answer comes from the check box, not from the page, and setcontentstate() tells only the
// page. An unknown name and "showversion", which has no box, read as false.
bool w_study::getcontentshowstate(const QString& conid) const {
    const content_switch* found = find_switch(conid);
    if (!found || !found->box)
        return false;
    // The outer brackets are needed, as ->* binds more loosely than the -> after it.
    return (uo_left->uo_study->uo_2->*(found->box))->m_checked;
}
