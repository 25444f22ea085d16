/*
 * Lets the learner set up and start the word game from the side panel. The choices rest in the
 * page's controls and in m_tutype; start_round hands the slider's position and the type to the
 * open game, while the two switches write their flags straight into it. The game window is looked
 * up anew at each action, so no pointer to a closed game is kept. The constructor builds, colours
 * and resets the controls; the Chinese start captions stay until languagechanged is called from
 * outside.
 */
#include "client/sidepanel/control_studytree_nwgame.h"

#include "client/app/settings.h"
#include "client/app/workpaths.h"
#include "client/controls/text_fit.h"
#include "client/wordgame/wf_nwgame.h"
#include "platform/core/runtime_error.h"
#include "platform/widgets/interface_font.h"
#include "platform/widgets/placed.h"
#include "platform/widgets/runtime_color.h"

#include <QComboBox>

namespace {

constexpr long line_color = rgb_color(99, 132, 180);

platform::StaticText* label(QWidget* page, const char* name, const UnitRect& place,
                            const QString& text, const QFont& font) {
    auto* st = new platform::StaticText(page);
    st->setObjectName(QString::fromLatin1(name));
    st->set_unit_geometry(place);
    st->set_text(text);
    st->setFont(font);
    return st;
}

// The order of the entries is the code of the type: index plus one is m_tutype, so index 0 is
// pinyin (1) and index 2 is mixed (3). languagechanged must refill the list in the same order.
QComboBox* type_list(QWidget* page) {
    auto* list = new QComboBox(page);
    list->setObjectName(QStringLiteral("ddplb_1"));
    list->setFont(interface_font(8));
    list->addItems(
        {QStringLiteral("拼音测试"), QStringLiteral("译文测试"), QStringLiteral("混合测试")});
    set_unit_geometry(*list, {91, 504, 489, 88});
    return list;
}

QFont tahoma(int points, bool bold = false) {
    QFont font = interface_font(points);
    font.setBold(bold);
    return font;
}

} // namespace

// Controls are made back to front, so that the first of the page's list
// lies in front.
control_studytree_nwgame::control_studytree_nwgame(QWidget* parent)
    : control_studytree_sidepage(parent),
      rr_1(placed(new round_rectangle(this, 4, 12, 10), "rr_1", {91, 384, 485, 88})),
      htb_1(placed(new control_progressbar(this, {.m_minposition = 1}), "htb_1",
                   {114, 396, 302, 68})),
      st_1(label(this, "st_1", {425, 392, 137, 72}, QStringLiteral("5"), tahoma(10, true))),
      st_2(label(this, "st_2", {41, 312, 457, 64}, QStringLiteral("选择难度:"), tahoma(8))),
      uo_1(placed(
          new control_button(
              this, {.button_text = QStringLiteral("确定"), .mouse_downx = 16, .mouse_upx = 10}),
          "uo_1", {155, 652, 384, 92})),
      p_log(placed(new platform::PictureControl(this), "p_log", {46, 56, 585, 196})),
      ddplb_1(type_list(this)),
      p_1(placed(new control_picbutton(this, {.m_buttonpic = QStringLiteral("pbtback"),
                                              .m_soundfiletitle = QString(),
                                              .m_ismovefocus = true}),
                 "p_1", {503, 1080, 197, 116})),
      uo_2(
          placed(new control_checkbox(this, {.m_text = QStringLiteral("拼音提示")}, sidepage_color),
                 "uo_2", {78, 812, 535, 92})),
      uo_3(
          placed(new control_checkbox(this, {.m_text = QStringLiteral("游戏音效")}, sidepage_color),
                 "uo_3", {78, 904, 535, 92})) {
    p_1->set_pointer(QStringLiteral("HyperLink!"));
    // The tab order is set by hand because creation follows the stacking, not the reading order:
    // the list is made after the button uo_1, for example, but comes before it here.
    setTabOrder(htb_1, ddplb_1);
    setTabOrder(ddplb_1, uo_1);
    setTabOrder(uo_1, uo_2);
    setTabOrder(uo_2, uo_3);
    // Qt emits activated for a choice by the user, not for setCurrentIndex, so refilling or
    // resetting the list in code leaves m_tutype alone. The second entry, index 1, gives type 2.
    connect(ddplb_1, &QComboBox::activated, this, [this](int index) {
        platform::run_script(QStringLiteral("control_studytree_nwgame.ddplb_1.selectionchanged"),
                             [&] { m_tutype = index + 1; });
    });
    connect(htb_1, &control_progressbar::event_position, this,
            [this] { st_1->set_text(QString::number(htb_1->getposition())); });
    connect(uo_2, &control_checkbox::click, this, [this] {
        if (wf_nwgame* game = global_window<wf_nwgame>())
            game->uo_1->m_ispinyinhint = uo_2->m_checked;
    });
    connect(uo_3, &control_checkbox::click, this, [this] {
        if (wf_nwgame* game = global_window<wf_nwgame>())
            game->uo_1->m_issound = uo_3->m_checked;
    });
    connect(uo_1, &control_button::mouseup, this, &control_studytree_nwgame::start_round);
    connect(p_1, &control_picbutton::clicked, this, &control_studytree_nwgame::back);
    interfacechanged();
    of_reset();
}

void control_studytree_nwgame::languagechanged() {
    show_fitted(*st_2, tahoma(8), getlanguagevalue("w_game", "st_difficulty"));
    uo_1->settext(getlanguagevalue("w_game", "cb_Confirm"));
    // Refilling loses the selection, so the index is set again from m_tutype: type 2 returns to
    // index 1.
    ddplb_1->clear();
    ddplb_1->addItems({getlanguagevalue("w_game", "sl_PYitem"),
                       getlanguagevalue("w_game", "sl_YWitem"),
                       getlanguagevalue("w_game", "sl_HHitem")});
    ddplb_1->setCurrentIndex(m_tutype - 1);
    uo_2->settext(getlanguagevalue("w_game", "cbx_PinyinHint"));
    uo_3->settext(getlanguagevalue("w_game", "cbx_GameSound"));
}

void control_studytree_nwgame::interfacechanged() {
    p_log->set_picturename(getinterfacefile(QStringLiteral("wf_nwgame_log.bmp")));
    set_backcolor(sidepage_color);
    // The element type is spelled out because checkboxes and a label have different pointer types,
    // from which no common one would be deduced.
    for (platform::Control* control : std::initializer_list<platform::Control*>{uo_2, uo_3, st_2})
        control->set_backcolor(sidepage_color);
    rr_1->set_linecolor(line_color);
    rr_1->set_fillcolor(sidepage_color);
    htb_1->set_backcolor(sidepage_color);
    htb_1->set_colors(line_color, line_color, window_background_color);
    st_1->set_backcolor(sidepage_color);
}

void control_studytree_nwgame::of_reset() {
    // The maximum goes first, so that 5 is already the slider's end when the position is set to
    // it.
    htb_1->setmaxposition(5);
    htb_1->setposition(5);
    st_1->set_text(QStringLiteral("5"));
    m_tutype = 3;
    uo_2->setstate(false);
    uo_3->setstate(true);
    ddplb_1->setCurrentIndex(m_tutype - 1);
    // The base emits reset, so it comes last: listeners then find the start values in place.
    control_studytree_sidepage::of_reset();
}

// A slider at 2 with the translation test chosen calls f_reset(2, 2): two candidates a question,
// type 2.
void control_studytree_nwgame::start_round() {
    if (wf_nwgame* game = global_window<wf_nwgame>())
        game->uo_1->f_reset(static_cast<int>(htb_1->getposition()), m_tutype);
}

void control_studytree_nwgame::back() {
    if (wf_nwgame* game = global_window<wf_nwgame>())
        game->close();
}

void control_studytree_nwgame::mouse_move_message(const platform::MouseMessage&) {
    con_clear_button_movefocus();
    con_clear_picbutton_movefocus();
}

#include "moc_control_studytree_nwgame.cpp"
