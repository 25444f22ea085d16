#pragma once

#include "platform/web/lesson_page_view.h"
#include "platform/widgets/window.h"

class control_interface;

// What the lesson exercise and the syntax exercise windows share: a child
// window of the study client window showing one page template of the
// "xmlparse" folder in a skinned frame. The template gets the lesson's data
// file, the lesson folder and the traditional-characters switch as the parts
// of its address. Selected text goes to the study window; any other
// click hands a page element to `htmlclickobject`.
class exercise_page_window : public platform::Window {
    Q_OBJECT
  public:
    // `page` is the template inside the "xmlparse" folder, `data_file` the
    // lesson file it shows.
    exercise_page_window(const QString& name, const QString& page, const QString& data_file);

    // Remembers the lesson folder (ending in "/") and loads the page for it;
    // a lesson without the data file loads nothing. 1.
    int setlessondir(const QString& m_lessondir);
    // The frame's skin.
    void interfacechanged();
    // The window shows no texts of its own.
    void languagechanged() {}
    void of_resize();

    // The address the page is loaded with: the template, and as its parts
    // the data file, the lesson folder, then "1" with traditional
    // characters, else "0".
    static platform::PageAddress page_address(const QString& page, const QString& data_file,
                                              const QString& lessondir, bool traditional);

    control_interface* const uo_2;         // the frame
    platform::LessonPageView* const ole_2; // the page, in front of the frame
    QString m_prshtmlfilename;
    QString m_curlessondir;
    // True from the first completed page on, also while a restart loads the
    // page again, so that the page's clicks count then too; the page view's
    // page_loaded() is false during such a load.
    bool m_isdocreadfinished = false;

  protected:
    bool opens_visible() const override { return false; }
    void resizeEvent(QResizeEvent* event) override;
    // Sets the template's full path; the opening scripts call it.
    void set_page_template();
    // Folders the page may read besides the lesson folder and the templates.
    virtual QStringList more_page_folders() const { return {}; }
    // A clicked page element; 1.
    virtual int htmlclickobject(const platform::PageElement&) { return 1; }
    // Every completed document, after the ready flag is set.
    virtual void documentcomplete() {}

  private:
    void clicked(const platform::PageClick& click);

    const QString page_;
    const QString data_file_;
};
