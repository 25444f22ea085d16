#pragma once

#include "client/app/class_isnconvert.h"
#include "client/sidepanel/control_studytree_tool.h"

class QLineEdit;
class QRadioButton;
namespace platform {
class PictureControl;
}

// The dictionary search group at the foot of the study page: a keyword, the
// kind of search (Chinese phrase, translation, pinyin) and the search button
// or the Enter key. The entries found in the tools bar's dictionary open as
// a result page in a new viewer window. The last keyword that found
// something and the chosen kind are kept in the learner's settings file.
class control_studytree_tool_serach : public control_studytree_tool {
    Q_OBJECT
  public:
    static constexpr int class_height = 600;

    control_studytree_tool_serach(QWidget* parent, int x, int y, int width);
    ~control_studytree_tool_serach() override;

    void constructor() override;
    void languagechanged() override;

    // Searches the keyword as typed: 1 when the search ran (a message when
    // nothing was found), 0 when the study client window is not open.
    int serachtxt(const QString& txt);

    control_button* const uo_2; // search
    QRadioButton* const rb_1;   // Chinese phrase
    QRadioButton* const rb_2;   // translation
    QRadioButton* const rb_3;   // pinyin
    platform::PictureControl* const p_1;
    QWidget* const r_1; // the frame around the keyword
    QLineEdit* const mle_1;

    QString m_currbtype; // "1", "2" or "3"
    QString msg_title;
    QString msg_nofind;

  private:
    // Heads each phrase found with its standard traditional form.
    class_isnconvert m_convert;
};
