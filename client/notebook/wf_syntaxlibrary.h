#pragma once

#include "client/controls/skinned_window.h"
#include "platform/core/data_table.h"

class QTreeWidget;
class QTreeWidgetItem;
class control_checkbox;
class control_interface;
class control_picbutton;
namespace platform {
class LessonPageView;
}

// The learner's syntax notebook: a borderless skinned window of its own with
// the saved items in a tree on the left, the page of the chosen one on the
// right, and a switch that labels the items by their translation. Once a
// page has loaded, its example items hang under its entry; choosing one
// scrolls the page to it. The notebook is read when the window opens.
class wf_syntaxlibrary : public skinned_window {
    Q_OBJECT
  public:
    wf_syntaxlibrary();

    void interfacechanged();
    void languagechanged();
    // Lays the controls out for the window's size.
    void of_resize();
    // Builds the entries from the list, one a row in its order. 1.
    int retrievetreelist();
    // Shows a page of the notebook folder; a name that is not a page file
    // directly in the folder shows nothing. 1.
    int openhtmlfile(const QString& filename);
    // Shows or hides the page's pinyin, Chinese or translation. 1.
    int setcontentstate(const QString& strtype, const QString& strstate);
    // Adds the items of the shown page below `parent`, numbered anew after
    // each pattern.
    void createitemtreechild(const QVariantList& snapshot, QTreeWidgetItem* parent);
    // Scrolls the page to the element, unless entries are being deleted. 1.
    int gotoposition(const QString& sid);

    // Declared from the bottom of the stacking order up.
    control_interface* const uo_2; // the frame
    control_picbutton* const p_close;
    control_picbutton* const p_max;
    control_picbutton* const p_min;
    control_checkbox* const uo_1; // labels by translation
    QTreeWidget* const tv_1;
    platform::LessonPageView* const ole_2;
    platform::DataTable dw_1;

    QString m_syntax_htmlpath;
    QString m_syntax_listdatafile;
    bool m_isscrollopen = true;
    int m_createtreeitemcount = 0;
    bool m_isshowversion = false;

  protected:
    void open() override;
    void lay_out() override { of_resize(); }

  private:
    void selectionchanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void documentcomplete();
    void switch_clicked();

    // Raised by every completed page, so only the latest answer adds items.
    int m_page_build = 0;
};
