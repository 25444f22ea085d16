#pragma once

#include "client/controls/control_checkbox.h"
#include "client/controls/control_picbutton.h"
#include "client/study/control_studytree_sidepage.h"
#include "platform/picture_control.h"
#include "platform/window.h"

#include <functional>

// Follow read's page on the study side panel: the exercise's picture, three
// switches that show or hide the pinyin, the Chinese text and the
// translation of the follow-read page at once, and the way back to the
// lesson, which closes the follow-read window. Each showing puts all three
// switches on again.
class control_studytree_followread : public control_studytree_sidepage {
    Q_OBJECT
  public:
    // What sets apart the reading exercises' pages that share this look
    // (a page with captions of its own has its own languagechanged).
    struct page_options {
        const char* logo;   // skin picture of the title
        int first_switch_y; // the switches stand 92 units apart
        int back_y;         // the back button
        // The switch's kind and state to the exercise window, when it is open.
        std::function<void(const QString& kind, const QString& state)> switch_display;
        // Closes the exercise window, when it is open.
        std::function<void()> close_window;
    };

    explicit control_studytree_followread(QWidget* parent);
    control_studytree_followread(QWidget* parent, page_options how);

    void languagechanged() override;
    void interfacechanged() override;
    void of_reset() override;

    platform::PictureControl* const p_log;
    control_checkbox* const uo_1; // pinyin shown
    control_checkbox* const uo_2; // Chinese text shown
    control_checkbox* const uo_3; // translation shown
    control_picbutton* const p_1; // back to the lesson

  protected:
    const page_options how_;
    void mouse_move_message(const platform::MouseMessage&) override;
};

// The page options of exercise window W, which it reaches while W is open.
template <class W>
control_studytree_followread::page_options display_page_of(const char* logo, int first_switch_y,
                                                           int back_y) {
    return {.logo = logo,
            .first_switch_y = first_switch_y,
            .back_y = back_y,
            .switch_display =
                [](const QString& kind, const QString& state) {
                    if (W* window = global_window<W>())
                        window->setcontentstate(kind, state);
                },
            .close_window =
                [] {
                    if (W* window = global_window<W>())
                        window->close();
                }};
}
