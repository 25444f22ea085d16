/*
 * Shows one word of a lesson on a card with a fixed layout and plays its sound. The constructor
 * makes and places the controls with provisional texts; open() then gives them skin and captions
 * and centres the window. setinfo() looks the word up in the lesson's list, fills the fields,
 * passes the two animations to show_movie() and leaves the sound's path in m_soundfile, which
 * play_sound() reads at a later click. Names in the list are resolved against m_lessonpath, so
 * that has to be set before the animations and the sound are looked for.
 */
#include "client/newwords/wsdy_newword.h"

#include "client/app/meanings_once.h"
#include "client/app/settings.h"
#include "client/app/text_files.h"
#include "client/app/workpaths.h"
#include "client/controls/control_button.h"
#include "client/controls/control_interface.h"
#include "client/controls/control_picbutton.h"
#include "client/controls/skinned_window.h"
#include "client/controls/text_fit.h"
#include "client/controls/window_drag.h"
#include "client/lesson_files/lesson_files.h"
#include "client/newwords/newword_lookup.h"
#include "platform/core/files.h"
#include "platform/widgets/interface_font.h"
#include "platform/widgets/movie_player.h"
#include "platform/widgets/runtime_color.h"
#include "platform/widgets/sound.h"
#include "platform/widgets/static_text.h"
#include "platform/widgets/text_box.h"

#include <QLineEdit>

namespace {

// In the units of set_unit_geometry, like the places in the constructor, while corner_ellipse
// below is in pixels. The window and its frame both start from this rectangle.
constexpr UnitRect card_size{0, 0, 2094, 1728};
// The close picture keeps this gap to the card's right edge.
constexpr int close_right_gap = 120;
// Pixels of the ellipse that rounds the card's corners.
constexpr int corner_ellipse = 36;

// Stands in the four fields until setinfo() fills them. If the first word asked for is not in the
// list, the pinyin, part of speech and translation go on showing it.
constexpr char none[] = "none";

// The sizes of the word and pinyin fields and of the other texts, which a
// text too tall or too long for its place is made smaller from.
constexpr int word_points = 20;
constexpr int detail_points = 10;

// The place is set before the text because show_fitted fits the text to it. The parent widget owns
// the control, so nothing here deletes it.
platform::StaticText* label(QWidget* parent, const QString& text, const UnitRect& place) {
    auto* st = new platform::StaticText(parent);
    st->set_unit_geometry(place);
    show_fitted(*st, interface_font(detail_points), text);
    return st;
}

// Display-only fields without a border.
QLineEdit* line_field(QWidget* parent, int points, const UnitRect& place) {
    auto* edit = new QLineEdit(parent);
    set_unit_geometry(*edit, place);
    edit->setReadOnly(true);
    edit->setFrame(false);
    show_fitted(*edit, interface_font(points), none);
    return edit;
}

platform::TextBox* text_field(QWidget* parent, const UnitRect& place) {
    auto* edit = new platform::TextBox(none, parent);
    set_unit_geometry(*edit, place);
    edit->setReadOnly(true);
    // Set outright and not fitted, unlike in the line fields: a long translation keeps its 10
    // points.
    edit->setFont(interface_font(detail_points));
    edit->setFrameShape(QFrame::NoFrame);
    return edit;
}

platform::MoviePlayer* movie(QWidget* parent, const UnitRect& place) {
    auto* player = new platform::MoviePlayer(parent);
    player->set_unit_geometry(place);
    return player;
}

// The edits draw their text area in the Base colour, the rest in Window.
void set_background(QWidget& widget, long color) {
    set_background_color(widget, color);
    set_background_color(widget, color, QPalette::Base);
}

} // namespace

// Members are initialised in the order of their declaration, whatever the order written here, and
// a Qt child made later lies above its earlier siblings. uo_face therefore has to stay the first
// control declared, or the frame would cover others. The captions given here last until
// languagechanged() replaces them.
wsdy_newword::wsdy_newword()
    : uo_face(new control_interface2(this)), ole_1(movie(this, {123, 868, 896, 556})),
      st_2(label(this, QStringLiteral("中文:"), {96, 204, 347, 56})),
      st_4(label(this, QStringLiteral("拼音:"), {183, 340, 261, 56})),
      st_6(label(this, QStringLiteral("词性:"), {96, 440, 347, 68})),
      st_8(label(this, QStringLiteral("译文:"), {96, 532, 347, 68})),
      mle_1(text_field(this, {457, 532, 1454, 312})), ole_2(movie(this, {1015, 868, 891, 556})),
      sle_1(line_field(this, word_points, {457, 164, 1431, 112})),
      sle_2(line_field(this, word_points, {453, 292, 1445, 112})),
      sle_3(line_field(this, detail_points, {457, 444, 1431, 56})),
      p_1(new newword_sound_picture(this)),
      uo_2(new control_button(
          this, {.button_text = QStringLiteral("关闭"), .mouse_downx = 16, .mouse_upx = 10})),
      p_close(new control_picbutton(this, {.m_buttonpic = QStringLiteral("stdyclose")})) {
    setObjectName(QStringLiteral("wsdy_newword"));
    // Without a system frame there is no title bar: mousedown() takes over the dragging, and
    // p_close and uo_2 the closing.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    set_unit_geometry(*this, card_size);
    uo_face->setObjectName(QStringLiteral("uo_face"));
    uo_face->m_lefttopname = QStringLiteral("szface");
    uo_face->set_unit_geometry(card_size);
    ole_1->setObjectName(QStringLiteral("ole_1"));
    ole_2->setObjectName(QStringLiteral("ole_2"));
    p_1->setObjectName(QStringLiteral("p_1"));
    p_1->set_unit_geometry({91, 320, 87, 72});
    p_1->set_originalsize(true);
    p_1->set_picturename(getappdir() + QStringLiteral("image/sound.bmp"));
    p_1->set_pointer(QStringLiteral("HyperLink!"));
    uo_2->setObjectName(QStringLiteral("uo_2"));
    uo_2->set_unit_geometry({745, 1492, 544, 92});
    uo_2->setFocusPolicy(Qt::TabFocus);
    p_close->setObjectName(QStringLiteral("p_close"));
    p_close->set_unit_geometry({1984, 60, 50, 48});
    p_close->set_pointer(QStringLiteral("HyperLink!"));
    keep_to_rounded_client_area(*this, corner_ellipse);

    // The pairs form a chain from the word down to Close and have to be set in that order. Left to
    // the order of creation, Tab would reach the translation before the word, since mle_1 is made
    // before the line fields.
    setTabOrder(sle_1, sle_2);
    setTabOrder(sle_2, sle_3);
    setTabOrder(sle_3, mle_1);
    setTabOrder(mle_1, uo_2);

    connect(p_1, &newword_sound_picture::clicked, this, &wsdy_newword::play_sound);
    connect(p_close, &control_picbutton::clicked, this, &QWidget::close);
    connect(uo_2, &control_button::mouseup, this, &QWidget::close);
}

void wsdy_newword::open() {
    interfacechanged();
    languagechanged();
    platform::center_on_screen(*this);
}

// Changes captions and a tooltip but no field of the word, so a word already shown stays. Fitting
// starts from detail_points again at every call, so a caption made smaller in one language is not
// held to that size in the next.
void wsdy_newword::languagechanged() {
    show_fitted(*st_2, interface_font(detail_points), getlanguagevalue("WNEWWORD", "st_chinese"));
    show_fitted(*st_4, interface_font(detail_points), getlanguagevalue("WNEWWORD", "st_pinyin"));
    show_fitted(*st_6, interface_font(detail_points), getlanguagevalue("WNEWWORD", "st_cixing"));
    show_fitted(*st_8, interface_font(detail_points), getlanguagevalue("WNEWWORD", "st_yiwen"));
    uo_2->settext(getlanguagevalue("WNEWWORD", "cb_close"));
    p_close->setToolTip(getlanguagevalue("WINDOW", "pbtClose"));
}

void wsdy_newword::interfacechanged() {
    uo_face->interfacechanged();
    set_background(*this, white_color);
    uo_face->set_backcolor(white_color);
    for (platform::StaticText* st : {st_2, st_6, st_4, st_8})
        st->set_backcolor(white_color);
    for (QWidget* edit : std::initializer_list<QWidget*>{mle_1, sle_1, sle_2, sle_3})
        set_background(*edit, white_color);
}

int wsdy_newword::setinfo(const QString& m_lessondir, const QString& m_curword) {
    const std::optional<newword_entry> word = find_newword(
        filereadtxt(getlessondatafileaddr(m_lessondir, QStringLiteral("newword"))), m_curword);
    // Done before the result of the search is tested, so the card names the word asked for even
    // when the list lacks it.
    show_fitted(*sle_1, interface_font(word_points), m_curword);
    m_lessonpath = m_lessondir;
    if (!word)
        return 1;
    show_fitted(*sle_2, interface_font(word_points), word->m_pinyin);
    show_fitted(*sle_3, interface_font(detail_points), word->m_cixing);
    // Set as plain text, so tags or angle brackets in a translation appear as they are written.
    mle_1->setPlainText(meanings_once(word->m_english));
    show_movie(*ole_1, word->m_flash);
    show_movie(*ole_2, word->m_ybflash);
    // Resolved here but not tested for existence, which is left to play_sound(). A name that leads
    // outside the lesson folder gives an empty path, and the speaker then stays silent.
    m_soundfile = lesson_file(m_lessonpath, word->m_sound);
    return 1;
}

void wsdy_newword::show_movie(platform::MoviePlayer& player, const QString& name) {
    const QString path = lesson_file(m_lessonpath, name);
    // Hiding matters when the card is used again: without it the last word's animation would stay
    // beside a word that has none. The other player does not move into the free place.
    if (path.isEmpty() || !file_exists(path)) {
        player.hide();
        return;
    }
    player.load_movie(path);
    player.show();
}

// Tested at each click, so a sound added later plays.
void wsdy_newword::play_sound() {
    // The path is empty until a word with a sound has been found. The asynchronous flag lets the
    // call return while the sound plays, so the card goes on answering.
    if (!m_soundfile.isEmpty() && file_exists(m_soundfile))
        sndplaysounda(m_soundfile, snd_async);
}

void wsdy_newword::mousedown(const platform::MouseMessage&) {
    windowmove(this);
}

void wsdy_newword::mousemove(const platform::MouseMessage&) {
    con_clear_button_movefocus();
}

// The card has a fixed layout: only the close picture keeps to the right
// edge, and the frame follows the window's size.
void wsdy_newword::resizeEvent(QResizeEvent* event) {
    platform::Window::resizeEvent(event);
    const UnitRect client = unit_geometry(*this);
    // For a client 2094 wide and a picture 50 wide, x becomes 2094 - 50 - 120 = 1924. This
    // replaces the x of 1984 from the constructor as soon as a resize event arrives; y stays as it
    // was.
    p_close->set_unit_position(client.width - p_close->unit_width() - close_right_gap,
                               p_close->unit_y());
    uo_face->set_unit_size(client.width, client.height);
}

#include "moc_wsdy_newword.cpp"
