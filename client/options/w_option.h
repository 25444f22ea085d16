#pragma once

#include "client/app/language_window.h"
#include "platform/widgets/window.h"

#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
namespace platform {
class TextBox;
} // namespace platform

// The options window: the segmentation length (taken on Apply or OK), the
// selection action (taken at once, stored on Apply or OK), the voice that
// reads aloud (taken at once) with a sample sentence to try it, the
// auxiliary components with links to the service's small-tools page, and
// the buttons to the interface language list and the dictionary settings.
// Cancel and the close box store nothing and undo nothing already taken.
// The window is dragged by its upper strip as well as by its title bar.
class w_option : public platform::Window, public language_window {
    Q_OBJECT
  public:
    w_option();
    ~w_option() override;
    void languagechanged() override;
    // The window has no skin pictures.
    void interfacechanged() {}

    QGroupBox* gb_5;    // frames the others
    QGroupBox* gb_1;    // segmentation length
    QLabel* st_1;       // before the length
    QSpinBox* em_1;     // the length, one digit
    QLabel* st_2;       // after the length
    QGroupBox* gb_2;    // selection action
    QRadioButton* rb_1; // "pinyin"
    QRadioButton* rb_2; // "trans"
    QRadioButton* rb_3; // "tobig5"
    QRadioButton* rb_4; // "analyse"
    QRadioButton* rb_5; // "none"
    QRadioButton* rb_6; // "sound"
    QGroupBox* gb_3;    // auxiliary components, always ticked
    QCheckBox* cbx_1;   // basic dictionary
    QCheckBox* cbx_2;   // stroke animations
    QCheckBox* cbx_4;   // character-evolution animations
    QCheckBox* cbx_5;   // pinyin library
    QLabel* shl_1;      // the five links to the small-tools page
    QLabel* shl_2;
    QLabel* shl_3;
    QLabel* shl_4;
    QLabel* shl_5;
    QPushButton* cb_3;        // dictionary settings
    QGroupBox* gb_4;          // voice
    QLabel* st_3;             // label of the voice list
    QComboBox* ddplb_1;       // the voices; each item keeps its library number
    platform::TextBox* mle_2; // the sample sentence
    QPushButton* cb_6;        // Test
    QPushButton* cb_5;        // interface language list
    QPushButton* cb_4;        // Apply
    QPushButton* cb_1;        // OK
    QPushButton* cb_2;        // Cancel

  protected:
    void open() override;
    void mousedown(const platform::MouseMessage& message) override;

  private:
    void list_voices();
    // A typed 0, or no digit at all, becomes 1.
    void correct_length();
    void apply();

    QButtonGroup* m_actions;
    std::optional<QString> m_typed_length; // what the learner typed since leaving the field
};
