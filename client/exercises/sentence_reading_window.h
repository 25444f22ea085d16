#pragma once

#include "client/controls/control_interface.h"
#include "client/exercises/sentence_list.h"
#include "platform/lesson_page_view.h"
#include "platform/units.h"
#include "platform/window.h"
#include "wavectl/sonarik.h"

#include <QString>
#include <functional>
#include <vector>

// What the full-read and the sentence window share: a child window of the
// study client window that shows the lesson's sentences in a page of
// Resource/xmlparse/ with a margin all round, holds each sentence's sound in
// a hidden wave control (for its length, and in full read to play it), puts
// its page on the study side panel while open, and hands text selected in
// the page to the study window.
class sentence_reading_window : public platform::Window {
    Q_OBJECT
  public:
    struct kind {
        const char* name;      // the window's object name
        const char* mode;      // its side page
        const char* section;   // its language section
        const char* data_file; // page data, in the user's temporary folder
        const char* page;      // the template, under Resource/xmlparse/
        bool role_images;      // sentences carry their role's picture
    };

    // Reads the lesson once for the window's life, writes the page data and
    // loads the page: 1 (also when the lesson was already set), 0 no
    // sentences, -1 the page data could not be written (after a notice).
    int setlessondir(const QString& m_lessondir);
    // The window shows no text of its own.
    void languagechanged() {}
    // Shows or hides "pinyin", "chinese" or "version" on the page; 1.
    int setcontentstate(const QString& strtype, const QString& strstate);

    QString m_tempxmlfilename;
    QString m_prshtmlfilename;
    bool m_isdocreadfinished = false;
    QString m_curlessondir;
    std::vector<lesson_sentence> dw_1;
    std::vector<int> m_lenlist; // characters of each row's page text, row r at r - 1
    // The page calls; the page view's by default, a test's recorder.
    std::function<void(const QString& script)> execscript;

    control_interface* const uo_face;
    platform::LessonPageView* const ole_2; // the page
    Sonarik* const ole_1;                  // the sentence sounds, never shown

  protected:
    explicit sentence_reading_window(const kind& what);

    bool opens_visible() const override { return false; }
    void open() override;
    bool closequery() override;
    void resizeEvent(QResizeEvent* event) override;
    // After the page data is written and before the page loads.
    virtual void lesson_loaded() {}

    // The characters of the row's page text; 0 for a row the lesson lacks.
    int sentence_length(int row) const;
    int rows() const { return int(dw_1.size()); }
    // The row's sound file when it exists; otherwise empty.
    QString sound_of(int row) const;

  private:
    void page_clicked(const platform::PageClick& click);

    const kind kind_;
};

// The places of the frame and the page in a window of width by height, in
// layout units: the frame covers the window, the page keeps its designed
// corner and the same margin on its right and bottom.
struct reading_places {
    UnitRect uo_face;
    UnitRect ole_2;
};
reading_places lay_out_reading_window(int width, int height);
