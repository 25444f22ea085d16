/*
 * Builds the dictionary group and runs its searches. The button and the Enter key both lead to
 * serachtxt(), which looks the text up in the study window's dictionary by the kind chosen,
 * publishes the rows found as a page and opens it. The last text and the kind are kept in the
 * current user's settings file: constructor() reads both back, a successful search writes the
 * text, and the destructor writes the kind.
 */
#include "client/sidepanel/control_studytree_tool_serach.h"

#include "client/app/globals.h"
#include "client/app/settings.h"
#include "client/app/user_services.h"
#include "client/app/workpaths.h"
#include "client/controls/control_button.h"
#include "client/sidepanel/control_studytree_calls.h"
#include "client/sidepanel/control_studytree_tool_buttons.h"
#include "client/texttools/dictionary_search.h"
#include "client/texttools/result_document.h"
#include "client/texttools/result_page.h"
#include "client/texttools/wv_web.h"
#include "platform/widgets/interface_font.h"
#include "platform/widgets/message_box.h"
#include "platform/widgets/picture_control.h"
#include "platform/widgets/runtime_color.h"

#include <QLineEdit>
#include <QRadioButton>

namespace {

constexpr char state_section[] = "STATE";

// The path is worked out at each use, so it follows the current user and file name instead of
// those at start-up.
QString settings_file() {
    return getcuruserfileaddr(g_userfiilename);
}

// Radio buttons with the same parent exclude each other in Qt, so choosing one kind clears the
// others without further code. The buttons are 68 units high and placed 68 apart, so they touch.
QRadioButton* kind_button(QWidget* parent, const char* name, const QString& text, int y) {
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFont(interface_font(9));
    ::set_unit_geometry(*button, UnitRect{297, y, 503, 68});
    return button;
}

} // namespace

// Unlike the other groups, this one takes only a place and a width: its height is fixed by
// class_height, and it is preset open.
control_studytree_tool_serach::control_studytree_tool_serach(QWidget* parent, int x, int y,
                                                             int width)
    : control_studytree_tool(parent, {x, y, width, class_height}, true,
                             {.caption = QStringLiteral("辅助词典"), .icon = QString()}),
      uo_2(add_button("uo_2", {137, 484, 443, 88}, tool_caption("查找"))),
      rb_1(kind_button(this, "rb_1", QStringLiteral("中文"), 124)),
      rb_2(kind_button(this, "rb_2", QStringLiteral("译文"), 192)),
      rb_3(kind_button(this, "rb_3", QStringLiteral("拼音"), 260)),
      p_1(new platform::PictureControl(this)), r_1(new QWidget(this)), mle_1(new QLineEdit(this)) {
    setObjectName(QStringLiteral("control_studytree_tool_serach"));
    p_1->setObjectName(QStringLiteral("p_1"));
    p_1->set_unit_geometry({0, 112, 288, 220});
    r_1->setObjectName(QStringLiteral("r_1"));
    ::set_unit_geometry(*r_1, UnitRect{18, 368, 672, 92});
    mle_1->setObjectName(QStringLiteral("mle_1"));
    mle_1->setFont(interface_font(9));
    mle_1->setFrame(false);
    ::set_unit_geometry(*mle_1, UnitRect{32, 376, 645, 76});
    // r_1 is the larger box drawn around the frameless entry, reaching 8 units past it above and
    // below, so the entry must lie on top to be seen and clicked.
    mle_1->raise();
    rb_1->setChecked(true);
    const std::pair<QRadioButton*, const char*> kinds[] = {{rb_1, "1"}, {rb_2, "2"}, {rb_3, "3"}};
    // clicked() comes from the user and not from setChecked(), so restoring a choice in code
    // leaves m_currbtype as it was read.
    for (const auto& [button, kind] : kinds)
        connect(button, &QRadioButton::clicked, this,
                [this, kind = kind] { m_currbtype = QString::fromLatin1(kind); });
    connect(uo_2, &control_button::mouseup, this, [this] { serachtxt(mle_1->text()); });
    connect(mle_1, &QLineEdit::returnPressed, this, [this] {
        platform::run_script(QStringLiteral("control_studytree_tool_serach.mle_1.keydown"),
                             [this] { serachtxt(mle_1->text()); });
    });
}

// The kind chosen is kept for the next study window.
control_studytree_tool_serach::~control_studytree_tool_serach() {
    setinivalue(settings_file(), state_section, QStringLiteral("DICSEARCHTYPE"), m_currbtype);
}

void control_studytree_tool_serach::constructor() {
    // The base call colours the group; the radio buttons need the same colour in a style sheet of
    // their own to blend in.
    control_studytree_tool::constructor();
    const QString ground = QStringLiteral("background: rgb(144, 179, 218);");
    for (QRadioButton* button : {rb_1, rb_2, rb_3})
        button->setStyleSheet(QStringLiteral("QRadioButton { %1 }").arg(ground));
    r_1->setStyleSheet(QStringLiteral("background: white; border: 1px solid %1;")
                           .arg(runtime_color(g_interfacebackcolor2).name()));
    p_1->set_picturename(getinterfacefile(QStringLiteral("search_dic.JPG")));
    mle_1->setText(getinivalue(settings_file(), state_section, QStringLiteral("DICLASTSEARCH")));
    m_currbtype = getinivalue(settings_file(), state_section, QStringLiteral("DICSEARCHTYPE"));
    QRadioButton* const chosen[] = {rb_1, rb_2, rb_3};
    // The stored kind should be a single character from "1" to "3". "2" gives 2, while an empty or
    // longer text gives 0, and another character falls outside the range.
    const int kind = m_currbtype.size() == 1 ? m_currbtype.front().unicode() - u'0' : 0;
    // A bad value is replaced in m_currbtype too, so the destructor writes back a usable kind.
    if (kind < 1 || kind > 3)
        m_currbtype = QStringLiteral("1");
    // The kind counts from 1 and the array from 0, so "3" checks rb_3 at index 2, and a bad value
    // checks rb_1.
    chosen[kind >= 1 && kind <= 3 ? kind - 1 : 0]->setChecked(true);
    // serachtxt() hands m_convert to search_document(), so it is set up here, before the first
    // search.
    m_convert.initialize();
}

void control_studytree_tool_serach::languagechanged() {
    uo_1->settext(getlanguagevalue("WSTUDY", "mcbdic"));
    uo_2->settext(getlanguagevalue("WSTUDY", "cbdic_search"));
    rb_1->setText(getlanguagevalue("WSTUDY", "ckdic_chinese"));
    rb_2->setText(getlanguagevalue("WSTUDY", "ckdic_version"));
    rb_3->setText(getlanguagevalue("WSTUDY", "ckdic_pinyin"));
    // The two message texts are kept for the box that serachtxt() shows when nothing is found.
    msg_title = getlanguagevalue("WSTUDY", "msgdic_title");
    msg_nofind = getlanguagevalue("WSTUDY", "msgdic_nofind");
}

// Returns 0 only when there is no dictionary. A search without rows and a page that could not be
// published both return 1, so 1 does not mean that a result was opened.
int control_studytree_tool_serach::serachtxt(const QString& txt) {
    const lookup_table* dictionary = studytree_study_calls().dictionary();
    if (!dictionary)
        return 0;
    // The kind is read from the buttons themselves, not from m_currbtype, which serves only the
    // settings file.
    const search_kind kind = rb_2->isChecked()   ? search_kind::translation
                             : rb_3->isChecked() ? search_kind::pinyin
                                                 : search_kind::chinese;
    const std::vector<long> rows = search_rows(*dictionary, kind, txt);
    // With no rows the focus goes back to the entry for another try, and the text is not saved as
    // the last search.
    if (rows.empty()) {
        message_box(msg_title, msg_nofind);
        mle_1->setFocus();
        return 1;
    }
    const auto address =
        publish_result_page(search_document(*dictionary, rows, kind, txt, m_convert));
    if (!address)
        return 1;
    open_result_page(*address, studytree_study_calls().play_movie);
    // The text is saved only after a result page has been opened, so the entry later starts with a
    // search that found something.
    setinivalue(settings_file(), state_section, QStringLiteral("DICLASTSEARCH"), txt);
    return 1;
}

#include "moc_control_studytree_tool_serach.cpp"
