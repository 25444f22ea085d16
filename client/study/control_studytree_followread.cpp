/*
 * Builds a reading exercise's side page: a title picture, three display switches and a back
 * button. The page never names its exercise window after construction: a click passes through the
 * two functions in how_, which look the window up and do nothing when it is closed. Other
 * exercises reuse the page by giving different options.
 */
#include "client/study/control_studytree_followread.h"

#include "client/app/settings.h"
#include "client/app/workpaths.h"
#include "client/controls/control_button.h"
#include "client/exercises/wf_followread.h"
#include "platform/runtime_color.h"

namespace {

// Shared by the page and its check boxes, so that the boxes blend into the background.
constexpr long page_color = rgb_color(147, 182, 219);

control_checkbox* display_switch(QWidget* page, const char* name, const char* caption, int y) {
    return placed(new control_checkbox(page, {.m_text = QString::fromUtf8(caption)}, page_color),
                  name, {23, y, 635, 80});
}

// The exercise window takes the state as text, hence the words instead of a bool.
QString state_of(const control_checkbox& box) {
    return box.m_checked ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

// With the first switch at 308, the three stand at 308, 400 and 492, above the back button at 684.
control_studytree_followread::control_studytree_followread(QWidget* parent)
    : control_studytree_followread(
          parent, display_page_of<wf_followread>("wf_followread_log.bmp", 308, 684)) {}

// how_ is declared after the controls, so it is initialised last and the controls still read `how`
// before it is moved from. Keep that order when adding members.
control_studytree_followread::control_studytree_followread(QWidget* parent, page_options how)
    : control_studytree_sidepage(parent),
      p_log(placed(new platform::PictureControl(this), "p_log", {46, 56, 585, 196})),
      uo_1(display_switch(this, "uo_1", "拼音", how.first_switch_y)),
      uo_2(display_switch(this, "uo_2", "中文", how.first_switch_y + 92)),
      uo_3(display_switch(this, "uo_3", "译文", how.first_switch_y + 184)),
      p_1(placed(new control_picbutton(this, {.m_buttonpic = QStringLiteral("pbtback"),
                                              .m_soundfiletitle = QString(),
                                              .m_ismovefocus = true}),
                 "p_1", {503, how.back_y, 197, 116})),
      how_(std::move(how)) {
    p_1->set_pointer(QStringLiteral("HyperLink!"));
    setTabOrder(uo_1, uo_2);
    setTabOrder(uo_2, uo_3);
    // Each connection keeps its own copy of the box pointer and of the kind; the kind points to a
    // string literal, which lives as long as the program. These three words are what the exercise
    // window receives, so they must match what it expects.
    for (const auto& [box, kind] :
         {std::pair{uo_1, "pinyin"}, {uo_2, "chinese"}, {uo_3, "version"}})
        connect(box, &control_checkbox::click, this, [this, box = box, kind = kind] {
            how_.switch_display(QLatin1String(kind), state_of(*box));
        });
    connect(p_1, &control_picbutton::clicked, this, [this] { how_.close_window(); });
    // Needs how_ and the controls in place, so it comes last. Called from a constructor, it runs
    // this class's version even when a derived page is being built. The captions stay the built-in
    // ones until languagechanged is called.
    interfacechanged();
}

void control_studytree_followread::languagechanged() {
    uo_1->settext(getlanguagevalue("WFOLLOWREAD", "cbx_pinyin"));
    uo_2->settext(getlanguagevalue("WFOLLOWREAD", "cbx_chinese"));
    uo_3->settext(getlanguagevalue("WFOLLOWREAD", "cbx_version"));
}

void control_studytree_followread::interfacechanged() {
    p_log->set_picturename(getinterfacefile(QLatin1String(how_.logo)));
    set_backcolor(page_color);
    for (control_checkbox* box : {uo_1, uo_2, uo_3})
        box->set_backcolor(page_color);
}

// Switches go back on before the base class does its own reset.
void control_studytree_followread::of_reset() {
    for (control_checkbox* box : {uo_1, uo_2, uo_3})
        box->setstate(true);
    control_studytree_sidepage::of_reset();
}

void control_studytree_followread::mouse_move_message(const platform::MouseMessage&) {
    con_clear_button_movefocus();
    con_clear_picbutton_movefocus();
}
