/*
 * Builds the tools bar, routes its buttons to the lookup, conversion and speech tools, and follows
 * a reading aloud. Button presses arrive at `action_function`, which checks the file a tool needs
 * and runs it on the text of `mle_2`; most results replace the content of `mle_1`, while the full
 * analysis opens as a page. Tools take their text through `text_of`, with line breaks as CR LF, so
 * positions coming back from the speech library must pass `edit_position` before they touch an
 * edit. The constructor starts both table loads, and a tool may have to wait for them at its first
 * lookup.
 */
#include "client/texttools/uo_temp_tool.h"

#include "client/app/declared_functions.h"
#include "client/app/desktop_services.h"
#include "client/app/globals.h"
#include "client/app/settings.h"
#include "client/app/workpaths.h"
#include "client/controls/control_button.h"
#include "client/controls/control_interface.h"
#include "client/controls/control_picbutton.h"
#include "client/texttools/dictionary_search.h"
#include "client/texttools/result_document.h"
#include "client/texttools/result_page.h"
#include "client/texttools/text_scan.h"
#include "client/texttools/wv_web.h"
#include "platform/core/files.h"
#include "platform/widgets/interface_font.h"
#include "platform/widgets/runtime_color.h"
#include "platform/widgets/text_box.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>

namespace {

// Where the edits were designed; the layout keeps their places and the
// input's width.
constexpr UnitRect input_place{37, 156, 1335, 344};
// Only x and y last: `of_resize` computes the width and height anew from the size of the bar.
constexpr UnitRect output_place{1449, 156, 2048, 344};

platform::TextBox* text_edit(QWidget* parent, const char* name, const UnitRect& place) {
    auto* edit = new platform::TextBox(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFont(interface_font(12));
    edit->setFrameShape(QFrame::NoFrame);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    set_unit_geometry(*edit, place);
    return edit;
}

// The button starts without a caption; `of_changelanguage` sets it.
control_button* tool_button(QWidget* parent, const char* name, const UnitRect& place) {
    auto* button = new control_button(parent, {.button_facehadle = QStringLiteral("stdtolbut"),
                                               .button_text = QString(),
                                               .ismovefocus = false,
                                               .mouse_downx = 26,
                                               .mouse_downy = 30,
                                               .mouse_upx = 20,
                                               .mouse_upy = 26});
    button->setObjectName(QString::fromLatin1(name));
    button->set_unit_geometry(place);
    return button;
}

control_picbutton* picture_button(QWidget* parent, const char* name, const QString& picture,
                                  const UnitRect& place) {
    auto* button = new control_picbutton(
        parent, {.m_buttonpic = picture, .m_picfileex = QStringLiteral(".bmp")});
    button->setObjectName(QString::fromLatin1(name));
    button->set_unit_geometry(place);
    return button;
}

// The edit keeps line breaks as one character; the tools and the speech
// library count a line break as CR LF, as the text is handed to them.
QString text_of(const platform::TextBox& edit) {
    return edit.toPlainText().replace(u'\n', pb_newline);
}

// The edit's position of a position in `text_of`: each CR LF before it
// counts once, and a position between CR and LF falls on the line end.
int edit_position(const QString& text, qsizetype index) {
    // In "a\r\nb", index 3 (the b) gives 2, its place in the edit's "a\nb". Index 2, between CR
    // and LF, gives 1, the end of the first line.
    qsizetype position = index;
    for (qsizetype i = 0; i < index && i + 1 < text.size(); ++i)
        if (text[i] == u'\r' && text[i + 1] == u'\n')
            --position;
    return static_cast<int>(position);
}

// The bar works without the speech library; only reading aloud needs it.
void bind_speech_receiver(WindowHandle handle) {
    // Only `platform::RuntimeError` is swallowed, so that the constructor and the destructor can
    // both go on without the library.
    try {
        bindcallevent(static_cast<int32_t>(handle));
    } catch (const platform::RuntimeError&) {
    }
}

QString dictionary_file(const QString& name) {
    return getappresdir() + QStringLiteral("dictionary/") + name;
}

} // namespace

// The members are made in the order the class declares them. `uo_1` is made after the other
// controls and would cover them, hence the call to `lower` below. `m_port` has to exist before
// `window_handle` is called.
uo_temp_tool::uo_temp_tool(QWidget* parent)
    : platform::Control(parent), mle_2(text_edit(this, "mle_2", input_place)),
      mle_1(text_edit(this, "mle_1", output_place)),
      uo_5(tool_button(this, "uo_5", {1975, 8, 640, 116})),
      uo_2(tool_button(this, "uo_2", {14, 8, 640, 116})),
      uo_3(tool_button(this, "uo_3", {667, 8, 640, 116})),
      uo_6(tool_button(this, "uo_6", {1321, 8, 640, 116})),
      p_2(picture_button(this, "p_2", QStringLiteral("butft"), {2624, 8, 142, 116})),
      p_3(picture_button(this, "p_3", QStringLiteral("butjt"), {2761, 8, 142, 116})),
      uo_1(new control_interface(this, QStringLiteral("stdtool"))),
      m_port(new platform::WindowPort(
          this,
          [this](unsigned message, std::uintptr_t wparam, std::intptr_t lparam) -> long {
              // Messages other than `wm_user` are answered with 0.
              long result = 0;
              if (message == wm_user)
                  platform::run_script(QStringLiteral("uo_temp_tool.speakstate"),
                                       [&] { result = speakstate(wparam, lparam); });
              return result;
          })),
      m_dictionary(dictionary_columns(), index_for_search), m_pinyin(pinyin_columns()) {
    setObjectName(QStringLiteral("uo_temp_tool"));
    mle_2->setCenterOnScroll(false);
    uo_1->setObjectName(QStringLiteral("uo_1"));
    // The frame is the bar's background: below the controls, and the mouse
    // passes through it to the bar.
    uo_1->lower();
    uo_1->setEnabled(false);
    // Each call places its second widget right after its first, so the chain has to be built from
    // front to back. `uo_5` comes before `uo_6` here, although it stands to the right of it on the
    // bar.
    setTabOrder(mle_1, mle_2);
    setTabOrder(mle_2, uo_2);
    setTabOrder(uo_2, uo_3);
    setTabOrder(uo_3, uo_5);
    setTabOrder(uo_5, uo_6);
    // `of_resize` measures the bar, so the size is set before it is called below.
    set_unit_size(3712, 572);
    const std::pair<control_button*, const char*> buttons[] = {
        {uo_2, "py"}, {uo_3, "ld"}, {uo_6, "fy"}, {uo_5, "fx"}};
    // `code = code` copies the pointer, as a structured binding cannot be captured by name in
    // C++17. It points to a string literal, so it stays valid after the loop.
    for (const auto& [button, code] : buttons)
        connect(button, &control_button::mouseup, this,
                [this, code = code] { action_function(QString::fromLatin1(code)); });
    connect(p_2, &control_picbutton::clicked, this,
            [this] { action_function(QStringLiteral("zh")); });
    connect(p_3, &control_picbutton::clicked, this,
            [this] { action_function(QStringLiteral("jt")); });
    // Mouse events of a scrolling edit go to its viewport, so a filter on the edit itself would
    // miss the button releases.
    for (platform::TextBox* edit : {mle_2, mle_1})
        edit->viewport()->installEventFilter(this);

    set_backcolor(rgb_color(81, 142, 220));
    of_resize();
    bind_speech_receiver(window_handle());
    // The global file names are read at this moment and must be set before a bar is made.
    m_pinyin.load(dictionary_file(pinyin_file));
    load_dictionary();
    mc_isn.initialize();
    check_text();
}

// No reading may reach a bar that is gone.
uo_temp_tool::~uo_temp_tool() {
    // The destructor body runs before the members and child widgets are destroyed, so the port and
    // the edits that `speakstate` uses still exist at this point.
    bind_speech_receiver(0);
}

void uo_temp_tool::load_dictionary() {
    m_dictionary.load(dictionary_file(dic_file));
}

void uo_temp_tool::setcurtxt(const QString& txt) {
    mle_2->setPlainText(txt);
    check_text();
}

void uo_temp_tool::check_text() {
    if (without_blanks(text_of(*mle_2)).isEmpty())
        mle_2->setPlainText(m_hint);
}

QString uo_temp_tool::getcurtext() const {
    // The comparison works because `m_hint` has no line break. With a bare "\n" in it, `text_of`
    // would return CR LF and the two would never be equal.
    const QString text = text_of(*mle_2);
    return text == m_hint ? QString() : text;
}

void uo_temp_tool::action_function(const QString& str_name) {
    // Without this check the tools would translate or read out the hint itself.
    if (text_of(*mle_2) == m_hint)
        return;
    struct tool {
        const char* code;
        QString file; // that must exist; none for reading
        void (uo_temp_tool::*run)();
    };
    const QString conversion_table = QStringLiteral("gb2big5.ini");
    // The table is built at each call, so a changed `dic_file` or `pinyin_file` counts from the
    // next press.
    const tool tools[] = {{"py", pinyin_file, &uo_temp_tool::of_pinyin},
                          {"ld", QString(), &uo_temp_tool::read_aloud},
                          {"zh", conversion_table, &uo_temp_tool::of_tobig5},
                          {"jt", conversion_table, &uo_temp_tool::of_tojianti},
                          {"fy", dic_file, &uo_temp_tool::of_analyse},
                          {"fx", dic_file, &uo_temp_tool::of_anlayseall}};
    const QString code = str_name.toLower();
    for (const tool& entry : tools) {
        if (code != QLatin1String(entry.code))
            continue;
        // "ld" has an empty file name, for which `dictionary_file` would return the folder, so it
        // is left out of the test. The test looks at the disk, not at the table already loaded.
        if (entry.code != QLatin1String("ld") && !file_exists(dictionary_file(entry.file))) {
            showmessage(message_resourcenone + entry.file);
            return;
        }
        (this->*entry.run)();
        return;
    }
}

void uo_temp_tool::read_aloud() {
    // `speakstate` appends each spoken piece to `mle_1`, so the earlier result must go first.
    mle_1->clear();
    const QString text = text_of(*mle_2);
    emit readtxt(text);
    if (without_blanks(text).isEmpty())
        mle_2->setFocus();
}

// A click that selects nothing reaches this with an empty text and ends here.
void uo_temp_tool::of_movie(const QString& txt) {
    if (!txt.isEmpty())
        emit movie(txt);
}

// Asked anew at each lookup, so the tools follow a change of the lesson's characters without being
// told.
QString uo_temp_tool::key_column() const {
    return traditional_shown() ? QStringLiteral("big5") : QStringLiteral("chinese_pharse");
}

void uo_temp_tool::of_pinyin() {
    mle_1->setPlainText(pinyin_of_text(text_of(*mle_2), dw_2(), dw_1(), key_column(), g_ch_length));
}

void uo_temp_tool::of_analyse() {
    mle_1->setPlainText(translation_of_text(text_of(*mle_2), dw_2(), key_column(), g_ch_length));
}

// Both conversions use `mc_isn` alone and so never wait for the lookup tables.
void uo_temp_tool::of_tobig5() {
    mle_1->setPlainText(mc_isn.tobig5(text_of(*mle_2)));
}

void uo_temp_tool::of_tojianti() {
    mle_1->setPlainText(mc_isn.tojianti(text_of(*mle_2)));
}

std::function<void(const QString& txt)> uo_temp_tool::movie_player() {
    // The page may outlive the bar. A `QPointer` turns null when the bar is destroyed, where a
    // captured `this` would dangle.
    return [tools = QPointer<uo_temp_tool>(this)](const QString& txt) {
        if (tools)
            tools->of_movie(txt);
    };
}

void uo_temp_tool::of_anlayseall() {
    const QString txt = text_of(*mle_2);
    if (without_blanks(txt).isEmpty())
        return;
    // Asked once, so that the analysis and the document made from it use the same column.
    const QString column = key_column();
    // Without an address from `publish_result_page`, no page opens.
    if (const auto address = publish_result_page(analysis_document(
            dw_2(), analysis_of_text(txt, dw_2(), column, g_ch_length), column, mc_isn)))
        open_result_page(*address, movie_player());
}

// For "ab\r\ncd" with `wparam` 4 and `lparam` 2, start and end are 4 and 6, the edit positions 3
// and 5, and " ( cd )" is added to `mle_1`.
long uo_temp_tool::speakstate(std::uintptr_t wparam, std::intptr_t lparam) {
    const QString text = text_of(*mle_2);
    // Limited while still unsigned, since a huge `wparam` could turn negative in the cast. A
    // negative `lparam` counts as 0 below.
    const qsizetype start = static_cast<qsizetype>(std::min<std::uintptr_t>(wparam, text.size()));
    const qsizetype end = std::clamp<qsizetype>(
        start + static_cast<qsizetype>(std::max<std::intptr_t>(lparam, 0)), start, text.size());
    const int from = edit_position(text, start);
    const int to = edit_position(text, end);
    QTextCursor cursor = mle_2->textCursor();
    // The first call also moves the anchor; the second keeps it, which makes the selection.
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    mle_2->setTextCursor(cursor);
    mle_2->setFocus();
    // `from` and `to` count in the edit's own text, so the piece is cut there and only then given
    // CR LF.
    const QString piece = mle_2->toPlainText().mid(from, to - from).replace(u'\n', pb_newline);
    // `textCursor` returns a copy that is not set back, so the piece goes to the end wherever the
    // user's cursor stands in `mle_1`.
    QTextCursor tail = mle_1->textCursor();
    tail.movePosition(QTextCursor::End);
    tail.insertText(QStringLiteral(" ( ") + piece + QStringLiteral(" )"));
    return 0;
}

void uo_temp_tool::of_changelanguage() {
    uo_2->settext(getlanguagevalue("WSTUDY", "cb_pinyin"));
    uo_6->settext(getlanguagevalue("WSTUDY", "cb_translation"));
    uo_5->settext(getlanguagevalue("WSTUDY", "cb_analyse"));
    uo_3->settext(getlanguagevalue("WSTUDY", "cb_read"));
    p_2->setToolTip(getlanguagevalue("WSTUDY", "cb_tobig5"));
    p_3->setToolTip(getlanguagevalue("WSTUDY", "cb_tojianti"));
}

void uo_temp_tool::interfacechanged() {
    uo_1->interfacechanged();
    p_2->interfacechanged();
    p_3->interfacechanged();
}

void uo_temp_tool::of_resize() {
    uo_1->set_unit_size(unit_width(), unit_height());
    // At 3712 by 572 the height is 572 - 156 - 40 = 376 and the width of `mle_1` is 3712 - 1449 -
    // 36 = 2227. A bar too small for its margins gives 0 instead of a negative size. Extra width
    // goes to `mle_1` alone.
    const int height = std::max(unit_height() - output_place.y - 40, 0);
    ::set_unit_geometry(*mle_1, UnitRect{output_place.x, output_place.y,
                                         std::max(unit_width() - output_place.x - 36, 0), height});
    ::set_unit_geometry(*mle_2, UnitRect{input_place.x, input_place.y, input_place.width, height});
}

void uo_temp_tool::mouse_move_message(const platform::MouseMessage&) {
    con_clear_button_movefocus();
    con_clear_picbutton_movefocus();
}

bool uo_temp_tool::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The filter sits on these two viewports only, so whatever is not `mle_1` is `mle_2`.
        platform::TextBox* edit = watched == mle_1->viewport() ? mle_1 : mle_2;
        // Qt separates the lines of a selected text with U+2029 instead of "\n".
        const QString selected =
            edit->textCursor().selectedText().replace(QChar::ParagraphSeparator, pb_newline);
        platform::run_script(QStringLiteral("uo_temp_tool.mle.lbuttonup"),
                             [&] { of_movie(selected); });
    }
    // The event is passed on, so the edit still handles the release itself.
    return platform::Control::eventFilter(watched, event);
}

bool uo_temp_tool::event(QEvent* event) {
    const bool handled = platform::Control::event(event);
    // These two events follow the bar's own showing and hiding within its parent; hiding the whole
    // window does not emit the signal.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        emit showwindow(event->type() == QEvent::ShowToParent);
    return handled;
}

#include "moc_uo_temp_tool.cpp"
