#pragma once

#include "client/app/language_window.h"
#include "client/controls/skinned_window.h"

#include <QPoint>

class control_interface;
class control_picbutton;
class control_studytree;
class control_studyweb;
class uo_temp_tool;
class wsdy_clients;
namespace platform {
struct PageElement;
}

// The study window: a borderless skinned window with the side panel on the
// left and the study client window (lesson page, tools bar, exercise
// windows) on the right. It opens hidden and shows once a lesson is set; it
// is the hub for what the page and the panel ask: selected text, reading
// aloud, page element actions, study modes and the page's display switches.
class w_study : public skinned_window, public language_window {
    Q_OBJECT
  public:
    w_study();

    void languagechanged() override;
    void interfacechanged();

    // Opening a lesson. 1 when the lesson is shown, 0 when its page is
    // missing (the window is then closed).
    int setcurrentlesson(const QString& _lessonid, const QString& _lessonname);
    // The lesson shown, empty before one is set.
    QString getcurrentlessonid() const { return m_currentlessonsid; }

    // Selected text and reading aloud. Each returns 1 where it returns.
    int setcurrentselecttext(const QString& txt);
    void of_mouse_click(const QString& options);
    void of_readtxt(const QString& txt);
    // The page setup, print preview and save-as of the lesson page.
    void lesson_print();
    void print_lesson();
    void save_as();

    // Page element actions and study modes.
    int clickhtmlobject(const platform::PageElement& getactiveelement);
    // The study client window's result: 1 when a mode window was opened or
    // raised, 0 for a text that names no mode.
    int action_functions(const QString& ftype);
    // 1 when the side panel plays the file, 0 when there is none.
    int wleft_playflashfile(const QString& fname);
    int wleft_playflashword(const QString& txt);
    int of_open_onlinechat();

    // The page's display switches, held by the side panel's check boxes.
    int setcontentstate(const QString& strtype, const QString& strstate);
    bool getcontentshowstate(const QString& conid) const;

    control_picbutton* const p_min;
    control_picbutton* const p_max;
    control_picbutton* const p_close;
    control_studytree* const uo_left;
    control_interface* const uo_face;

    QString title_text;
    uo_temp_tool* uo_1 = nullptr;
    control_studyweb* uo_web = nullptr;

    QString m_currentlessonsid;
    QString m_currentlessonsdir;
    QString m_currentlessonshtml;
    QString m_parseversion;
    QString m_curtxt;

  protected:
    bool opens_visible() const override { return false; }
    void open() override;
    void lay_out() override;

  private:
    // The lesson text menu over the page, for the tools bar's current text.
    void open_text_menu();

    // Where the client window was put when the window opened, in units; the
    // layout keeps it there.
    QPoint m_clientsplace;
};
