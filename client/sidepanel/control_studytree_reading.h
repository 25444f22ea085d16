#pragma once

#include "client/controls/control_button.h"
#include "client/controls/control_checkbox.h"
#include "client/controls/control_picbutton.h"
#include "client/sidepanel/control_studytree_sidepage.h"
#include "platform/widgets/picture_control.h"
#include "platform/widgets/window.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

// What the side pages of the sentence exercises share: the exercise's
// picture, three switches that show or hide the pinyin, the Chinese text and
// the translation of the exercise's page at once, and the way back to the
// lesson, which closes the exercise window; an exercise adds its buttons
// between the switches and the way back. Each showing puts all three
// switches on again. The page keeps nothing of its own: each action goes to
// the exercise window while it is open.
class control_studytree_reading : public control_studytree_sidepage {
    Q_OBJECT
  public:
    // What the page asks of its exercise window; nothing while it is closed.
    struct window_calls {
        std::function<void(const QString& strtype, const QString& strstate)> setcontentstate;
        std::function<void()> close;
    };
    struct design {
        const char* section;         // language section of the captions
        const char* logo;            // the title picture of the skin
        const char* switch_names[3]; // pinyin, Chinese text, translation
        int switches_y;              // the first switch's, the others below
        int back_y;                  // the way back, below the buttons
        window_calls calls;
    };

    // The calls into the open window of class W.
    template <class W> static window_calls calls_of() {
        return {.setcontentstate =
                    [](const QString& strtype, const QString& strstate) {
                        if (W* window = global_window<W>())
                            window->setcontentstate(strtype, strstate);
                    },
                .close =
                    [] {
                        if (W* window = global_window<W>())
                            window->close();
                    }};
    }

    void languagechanged() override;
    void interfacechanged() override;
    void of_reset() override;

    platform::PictureControl* const p_log;
    control_checkbox* const pinyin_switch;
    control_checkbox* const chinese_switch;
    control_checkbox* const version_switch;
    control_picbutton* const p_1; // back to the lesson

  protected:
    control_studytree_reading(QWidget* parent, const design& how);
    // A button of the exercise, the `place`-th below the switches (from 0),
    // its caption from the key of the page's language section.
    control_button* add_button(const char* name, const char* caption, const char* key, int place);
    void mouse_move_message(const platform::MouseMessage&) override;

  private:
    const design how_;
    std::vector<std::pair<control_button*, const char*>> buttons_; // with their caption keys
};
