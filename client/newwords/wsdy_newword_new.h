#pragma once

#include "client/controls/skinned_window.h"
#include "client/newwords/own_recordings.h"

#include <memory>

class control_button;
class control_interface;
class control_picbutton;
class syntax_notebook;
class Sonarik;
namespace platform {
class LessonPageView;
struct PageClick;
struct PageElement;
} // namespace platform

// The new-words book: a borderless pop-up window showing the new words of
// the open lesson as a page, opened at the word the learner clicked on the
// lesson page. Below the page the learner records, replays and saves their
// own pronunciation of that word with the wave control, and an item of the
// page that carries the command "save_syntax" goes into the learner's
// syntax notebook. One instance serves every click: a further one loads the
// new word into it. It takes its texts and skin when it opens.
class wsdy_newword_new : public skinned_window {
    Q_OBJECT
  public:
    wsdy_newword_new();
    ~wsdy_newword_new() override;

    // The frame's skin and the waveform's white ground.
    void interfacechanged();
    // Captions of the buttons, for the state they show, and tooltips.
    void languagechanged();
    void of_resize();
    // Shows or hides "pinyin", "chinese" or "version" (any letter case) of
    // the page, by `strstate` "true" in any letter case; once the page has
    // loaded, else nothing. 1.
    int setcontentstate(const QString& strtype, const QString& strstate);
    // Saves the item that an element carrying "save_syntax" names into the
    // notebook, once the page has answered; other elements do nothing. 1.
    int htmlclickobject(const platform::PageElement& mobject);
    // Writes the lesson's page data when it has none yet (a changed list
    // shows only once "newword.xml" is deleted), tells the page the word to
    // open at, loads the page and makes the word's own recording ready to
    // play. 1.
    int setlessondir(const QString& m_lessondir, const QString& m_wordid);

    // Made back to front: the frame lies behind everything.
    control_interface* const uo_2;         // the frame
    platform::LessonPageView* const ole_2; // the new-words page
    control_button* const cb_1;            // play / stop the own recording
    control_button* const cb_2;            // record / stop recording
    control_button* const cb_3;            // save the own recording
    control_picbutton* const p_close;
    control_picbutton* const p_max;
    control_picbutton* const p_min;
    Sonarik* const ole_1; // the learner's voice and its waveform

    QString m_syntax_savetemplatefile;
    QString m_syntax_listdatafile;
    QString m_prshtmlfilename;
    QString m_prshtmltempjsfile;
    // The book's own folder of page data, served to no other page.
    QString m_pagedatapath;
    QString m_curlessondir;
    // True from the first completed page on, also while the page of another
    // word loads, so that the page's clicks count then too; the page view's
    // page_loaded() is false during such a load.
    bool m_isdocreadfinished = false;
    bool m_isrec = false;
    bool m_isplay = false;
    QString cbstr_play1;
    QString cbstr_play2;
    QString cbstr_rec1;
    QString cbstr_rec2;
    QString m_selfrecsoundfile;
    own_recordings m_recordings;
    std::unique_ptr<syntax_notebook> m_notebook;

  protected:
    void open() override;
    void lay_out() override { of_resize(); }

  private:
    void clicked(const platform::PageClick& click);
    void play_or_stop();
    void record_or_stop();
    void save_recording();
    // Each start and end of a playback or a recording, as the wave control
    // reports it: the flag, the other button, this one's caption, the pen.
    void playing(bool on);
    void recording(bool on);
};
