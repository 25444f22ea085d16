/*
 * Carries the side pages that show or hide parts of an exercise's text. A derived page passes a
 * design, whose values name and place the controls and whose calls link them to the exercise
 * window: a switch click sends its kind and new state there, and the way back closes it. Buttons
 * made through add_button get their captions in languagechanged, but what they do is connected by
 * the derived page.
 */
#include "client/sidepanel/control_studytree_reading.h"

#include "client/app/settings.h"
#include "client/app/workpaths.h"
#include "platform/widgets/placed.h"
#include "platform/widgets/runtime_color.h"

namespace {

constexpr int switch_step = 92;
// Room for three switches from 308 on: 308 + 276 + 24 = 608, so the buttons at places 0, 1 and 2
// stand at 608, 718 and 828. The base is this fixed 308, not the design's switches_y.
constexpr int first_button_y = 308 + 3 * switch_step + 24;
constexpr int button_step = 110;

// A switch on white: its label keeps that ground when the page later gives
// the box its own colour.
control_checkbox* display_switch(QWidget* page, const char* name, const char* caption, int first_y,
                                 int place) {
    return placed(new control_checkbox(page, {.m_text = QString::fromUtf8(caption)}, white_color),
                  name, {23, first_y + place * switch_step, 635, 80});
}

QString state_text(const control_checkbox& box) {
    return box.m_checked ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

// The initialisers read the parameter how, not how_, which is declared after the controls and so
// is not built yet. how_ copies the design, but its texts stay bare pointers and must outlive the
// page, as string literals do.
control_studytree_reading::control_studytree_reading(QWidget* parent, const design& how)
    : control_studytree_sidepage(parent),
      p_log(placed(new platform::PictureControl(this), "p_log", {46, 56, 585, 196})),
      pinyin_switch(display_switch(this, how.switch_names[0], "拼音", how.switches_y, 0)),
      chinese_switch(display_switch(this, how.switch_names[1], "中文", how.switches_y, 1)),
      version_switch(display_switch(this, how.switch_names[2], "译文", how.switches_y, 2)),
      p_1(placed(new control_picbutton(this, {.m_buttonpic = QStringLiteral("pbtback"),
                                              .m_soundfiletitle = QString(),
                                              .m_ismovefocus = true}),
                 "p_1", {503, how.back_y, 197, 116})),
      how_(how) {
    p_1->set_pointer(QStringLiteral("HyperLink!"));
    setTabOrder(pinyin_switch, chinese_switch);
    setTabOrder(chinese_switch, version_switch);
    const std::pair<control_checkbox*, const char*> switches[] = {
        {pinyin_switch, "pinyin"}, {chinese_switch, "chinese"}, {version_switch, "version"}};
    // The lambda takes copies of the pointer and the kind, as the array and the loop variables end
    // with the constructor.
    for (const auto& [box, kind] : switches)
        connect(box, &control_checkbox::click, this, [this, box = box, kind = kind] {
            how_.calls.setcontentstate(QLatin1String(kind), state_text(*box));
        });
    connect(p_1, &control_picbutton::clicked, this, [this] { how_.calls.close(); });
    interfacechanged();
}

control_button* control_studytree_reading::add_button(const char* name, const char* caption,
                                                      const char* key, int place) {
    auto* button = placed(
        new control_button(
            this, {.button_text = QString::fromUtf8(caption), .mouse_downx = 16, .mouse_upx = 10}),
        name, {46, first_button_y + place * button_step, 585, 92});
    button->set_backcolor(sidepage_color);
    // Kept with its key so that languagechanged can replace the caption given here; the key is a
    // bare pointer and must stay valid as long as the page.
    buttons_.emplace_back(button, key);
    return button;
}

void control_studytree_reading::languagechanged() {
    pinyin_switch->settext(getlanguagevalue(how_.section, "cbx_pinyin"));
    chinese_switch->settext(getlanguagevalue(how_.section, "cbx_chinese"));
    version_switch->settext(getlanguagevalue(how_.section, "cbx_version"));
    for (const auto& [button, key] : buttons_)
        button->settext(getlanguagevalue(how_.section, key));
}

void control_studytree_reading::interfacechanged() {
    p_log->set_picturename(getinterfacefile(QLatin1String(how_.logo)));
    set_backcolor(sidepage_color);
    for (control_checkbox* box : {pinyin_switch, chinese_switch, version_switch})
        box->set_backcolor(sidepage_color);
}

void control_studytree_reading::of_reset() {
    // All three go on before the base emits reset, so listeners find them set.
    for (control_checkbox* box : {pinyin_switch, chinese_switch, version_switch})
        box->setstate(true);
    control_studytree_sidepage::of_reset();
}

void control_studytree_reading::mouse_move_message(const platform::MouseMessage&) {
    con_clear_button_movefocus();
    con_clear_picbutton_movefocus();
}

#include "moc_control_studytree_reading.cpp"
