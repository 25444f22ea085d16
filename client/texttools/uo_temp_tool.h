#pragma once

#include "client/app/class_isnconvert.h"
#include "client/texttools/loading_table.h"
#include "platform/core/window_messages.h"
#include "platform/widgets/control.h"

#include <functional>

class control_button;
class control_interface;
class control_picbutton;
namespace platform {
class TextBox;
} // namespace platform

// The text tools bar under the lesson page: the current text (selected in a
// page or typed in) in `mle_2`, the tools' results in `mle_1`, four tool
// buttons and two conversion pictures, and the two lookup tables, loaded
// when the bar is made. Every tool starts through `action_function` with a
// two-letter code. The two tables are read on a worker while the window
// opens, once per run for every bar; a tool that looks into one first waits
// for its reading, and a bar that goes never waits for it. The bar receives the speech
// library's reading positions through a window port of its own and selects each spoken piece.
class uo_temp_tool : public platform::Control {
    Q_OBJECT
  public:
    explicit uo_temp_tool(QWidget* parent);
    ~uo_temp_tool() override;

    // The current text, and the hint when it is blank.
    void setcurtxt(const QString& txt);
    void check_text();
    // The empty text while the edit shows exactly the hint.
    QString getcurtext() const;
    // "py", "ld", "zh", "jt", "fy" or "fx" in any letter case; anything else,
    // or any code while the hint shows, does nothing. A tool whose table file
    // is missing shows the resource message instead.
    void action_function(const QString& str_name);
    // Hands a text that is not empty on to `movie`.
    void of_movie(const QString& txt);
    // Plays an animation through of_movie while this bar lives, for the
    // result pages it opens; nothing once it is gone.
    std::function<void(const QString& txt)> movie_player();
    void of_changelanguage();
    void interfacechanged();
    void of_resize();

    void of_pinyin();
    void of_analyse();
    void of_tobig5();
    void of_tojianti();
    void of_anlayseall();
    // A reading position: selects `lparam` characters from `wparam` (from 0)
    // in `mle_2`, kept within its text, and lists them in `mle_1`.
    long speakstate(std::uintptr_t wparam, std::intptr_t lparam);

    WindowHandle window_handle() const { return m_port->handle(); }

    // Whether the lesson shows in traditional characters; the study window
    // answers it while it is open.
    std::function<bool()> traditional_shown = [] { return false; };

    platform::TextBox* const mle_2; // input: the current text or the hint
    platform::TextBox* const mle_1; // output: the tools' results
    control_button* const uo_5;     // analysis, "fx"
    control_button* const uo_2;     // pinyin, "py"
    control_button* const uo_3;     // read aloud, "ld"
    control_button* const uo_6;     // translation, "fy"
    control_picbutton* const p_2;   // to traditional, "zh"
    control_picbutton* const p_3;   // to simplified, "jt"
    control_interface* const uo_1;  // the skinned frame

    // The dictionary table and the pinyin table.
    const lookup_table& dw_2() { return m_dictionary.table(); }
    const lookup_table& dw_1() { return m_pinyin.table(); }
    // Reads the dictionary that `dic_file` names again, in place of the one
    // held; a missing file leaves the dictionary empty.
    void load_dictionary();
    const QString m_hint =
        QStringLiteral("Highlight words in the text or type in directly to use these tools.");
    class_isnconvert mc_isn;

  signals:
    void movie(const QString& txt);
    void readtxt(const QString& txt);
    // A result page to show in a new viewer window.
    void showpage(const QString& address);
    // The bar was shown or hidden.
    void showwindow(bool show);

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void size_message() override { of_resize(); }
    void mouse_move_message(const platform::MouseMessage&) override;

  private:
    void read_aloud();
    QString key_column() const;

    platform::WindowPort* const m_port;
    loading_table m_dictionary;
    loading_table m_pinyin;
};
