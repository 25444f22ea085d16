#pragma once

#include "client/controls/control_interface.h"
#include "client/sentence_exercises/sentence_list.h"
#include "platform/web/lesson_page_view.h"
#include "platform/widgets/window.h"
#include "wavectl/sonarik.h"

#include <QString>
#include <functional>
#include <vector>

class reading_highlighter;

// What every window that works through a lesson's sentences shares: a child
// window of the study client window with a frame, the sentences in a page
// of Resource/xmlparse/ fed by page data in the user's temporary folder, a
// wave control for the sentences' sounds, and the window's side page on the
// study window while it is open. The lesson is read once for the window's
// life.
class sentence_lesson_window : public platform::Window {
    Q_OBJECT
  public:
    struct lesson_kind {
        const char* name;      // the window's object name
        const char* face;      // the frame's skin
        const char* section;   // its language section
        const char* mode;      // its side page
        const char* data_file; // page data, in the user's temporary folder
        const char* page;      // the template, under Resource/xmlparse/
        bool role_images;      // sentences carry their role's picture
    };

    // Reads the lesson once for the window's life, writes the page data and
    // loads the page: 1 (also when the lesson was already set), 0 no
    // sentences, -1 the page data could not be written (after a notice).
    int setlessondir(const QString& m_lessondir);
    // The frame and the wave control take the interface's colours.
    virtual void interfacechanged();
    // A window with text of its own sets it here.
    virtual void languagechanged() {}
    // Shows or hides "pinyin", "chinese" or "version" on the page; 1.
    int setcontentstate(const QString& strtype, const QString& strstate);

    QString m_tempxmlfilename;
    QString m_prshtmlfilename;
    QString m_curlessondir;
    std::vector<lesson_sentence> dw_1;
    std::vector<int> m_lenlist; // characters of each row's page text, row r at r - 1
    // The page calls; the page view's by default, a test's recorder.
    std::function<void(const QString& script)> execscript;

    control_interface* const uo_face;
    platform::LessonPageView* const ole_2; // the page
    Sonarik* const ole_1;                  // the sentences' sounds

  protected:
    // The frame, the page and the wave control are made first, back to
    // front; each window adds its own controls in front of them.
    explicit sentence_lesson_window(const lesson_kind& what);

    template <class C> static C* placed(C* control, const char* name) {
        control->setObjectName(QString::fromLatin1(name));
        return control;
    }

    bool opens_visible() const override { return false; }
    void open() override;
    bool closequery() override;

    // Shows (true) or hides the window's playing controls; hiding stops the
    // wave control. The window opens with them hidden.
    virtual int setpartstate(bool mst);
    // After the lesson has loaded.
    virtual void lesson_loaded() {}
    virtual void page_clicked(const platform::PageClick& click) = 0;

    // The characters of the row's page text; 0 for a row the lesson lacks.
    int sentence_length(int row) const;
    int rows() const { return int(dw_1.size()); }
    // The row's sound file when it exists; otherwise empty.
    QString sound_of(int row) const;
    // Moves `row` on, a row at a time, until `start` (asked with `row` moved)
    // starts something at it: true then; false once no row is left.
    bool start_next_row(int& row, const std::function<bool()>& start) const;
    // Plays the sound through the wave control with the reading mark running
    // over it: false for none (empty) or one the wave control cannot open,
    // which a run passes over, so that it never waits for a playback that
    // cannot end.
    bool play_sound(const QString& sound, reading_highlighter& mark);

    const lesson_kind m_lesson;
};
