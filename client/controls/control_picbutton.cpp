/*
 * Mouse messages become one of three state words, and `setbuttonstate` turns the word into a
 * picture name of the form `m_buttonpic`, suffix, `m_picfileex`. `mg_conpbt_focusmove` is shared
 * by all these buttons: when one takes the hover, the button recorded before goes back to "Up".
 * The free functions at the end build buttons with the skin's settings and line up the three in a
 * window's caption.
 */
#include "client/controls/control_picbutton.h"

#include "client/app/workpaths.h"
#include "client/controls/hover_record.h"

// Never destroyed: a button ending with the program still looks at it.
QPointer<control_picbutton>& mg_conpbt_focusmove = *new QPointer<control_picbutton>;

control_picbutton::control_picbutton(QWidget* parent, control_picbutton_variables presets)
    : PictureControl(parent), control_picbutton_variables(std::move(presets)) {
    setObjectName(QStringLiteral("control_picbutton"));
    set_unit_size(654, 144);
    set_originalsize(true);
    // Overrides any state given in the presets.
    m_curstate = QStringLiteral("Up");
    interfacechanged();
}

int control_picbutton::interfacechanged() {
    return setbuttonstate(m_curstate);
}

// The word is kept even when it matches none of the three, and the picture then stays as it was.
// The match is case-sensitive: "up" is stored but shows nothing new.
int control_picbutton::setbuttonstate(const QString& state) {
    m_curstate = state;
    if (state == u"Up")
        show_picture(QStringLiteral("_Up"));
    else if (state == u"Down")
        show_picture(QStringLiteral("_Down"));
    else if (state == u"Move")
        show_picture(m_ismovefocus ? QStringLiteral("_Move") : QStringLiteral("_Up"));
    return 1;
}

void control_picbutton::show_picture(const QString& suffix) {
    set_picturename(getinterfacefile(m_buttonpic + suffix + m_picfileex));
}

int control_picbutton::playsound(const QString&) {
    return 1;
}

void control_picbutton::mousemove() {
    // False when this button already has the hover. Leaving then keeps the down picture while the
    // mouse moves over a pressed button.
    if (!take_hover(mg_conpbt_focusmove, this,
                    [](control_picbutton& b) { b.setbuttonstate(QStringLiteral("Up")); }))
        return;
    setbuttonstate(QStringLiteral("Move"));
    playsound(QStringLiteral("Move"));
}

void control_picbutton::ldown() {
    setbuttonstate(QStringLiteral("Down"));
    playsound(QStringLiteral("Down"));
}

// Sets the picture only. The hover record is not touched, so a release without an earlier move
// shows "Move" on a button that is not recorded.
void control_picbutton::lup() {
    setbuttonstate(m_ismovefocus ? QStringLiteral("Move") : QStringLiteral("Up"));
    playsound(QStringLiteral("Up"));
}

void con_clear_picbutton_movefocus() {
    clear_hover(mg_conpbt_focusmove,
                [](control_picbutton& b) { b.setbuttonstate(QStringLiteral("Up")); });
}

control_picbutton* skin_picbutton(QWidget* parent, const QString& picture, const UnitRect& place) {
    auto* button = new control_picbutton(
        parent,
        {.m_buttonpic = picture, .m_picfileex = QStringLiteral(".bmp"), .m_ismovefocus = true});
    button->set_unit_geometry(place);
    return button;
}

namespace {

constexpr int caption_y = 36;
constexpr int caption_width = 87;
constexpr int caption_height = 72;
constexpr int caption_gap = 5;
constexpr int close_right_margin = 60;

} // namespace

control_picbutton* caption_picbutton(QWidget* window, const QString& picture) {
    // The x of 0 holds only until `place_caption_picbuttons` runs.
    auto* button = skin_picbutton(window, picture, {0, caption_y, caption_width, caption_height});
    button->setObjectName(picture);
    button->m_soundfiletitle.clear();
    button->set_originalsize(false);
    button->set_pointer(QStringLiteral("HyperLink!"));
    return button;
}

// Works from right to left, each button placed from the one before, so the order matters. With
// width 1000 and buttons 87 wide: close at 1000 - 87 - 60 = 853, max at 853 - 87 - 5 = 761, min at
// 669.
void place_caption_picbuttons(control_picbutton* close, control_picbutton* max,
                              control_picbutton* min, int width) {
    close->set_unit_position(width - close->unit_width() - close_right_margin, caption_y);
    max->set_unit_position(close->unit_x() - max->unit_width() - caption_gap, caption_y);
    min->set_unit_position(max->unit_x() - min->unit_width() - caption_gap, caption_y);
}

#include "moc_control_picbutton.cpp"
