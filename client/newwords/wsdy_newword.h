#pragma once

#include "platform/widgets/picture_control.h"
#include "platform/widgets/window.h"

class QLineEdit;
class control_button;
class control_interface2;
class control_picbutton;
namespace platform {
class MoviePlayer;
class StaticText;
class TextBox;
} // namespace platform

// The sound picture of the new-word card: a picture whose click the card
// scripts.
class newword_sound_picture : public platform::PictureControl {
    Q_OBJECT
  public:
    using platform::PictureControl::PictureControl;

  signals:
    void clicked();

  protected:
    void click_message() override { emit clicked(); }
};

// The new-word card: one word of the open lesson with its pinyin, part of
// speech and translation in four labelled read-only fields, up to two
// animations of the word side by side, a speaker that plays the word's sound
// and a Close button, in a borderless window with rounded corners that the
// learner drags from any free point. It reads the word from the lesson's
// new-word list each time it is given one and writes nothing. Its texts and
// skin are taken once, when it opens.
class wsdy_newword : public platform::Window {
    Q_OBJECT
  public:
    wsdy_newword();

    // Shows the word `m_curword` of the lesson in `m_lessondir` (ending in
    // "/"). A word the list lacks changes only the Chinese field: the rest
    // of the card keeps what it showed. Always 1.
    int setinfo(const QString& m_lessondir, const QString& m_curword);
    void languagechanged();
    void interfacechanged();

    // The lesson folder of the last word, and the full path of its sound
    // (empty when the list names no sound inside the lesson folder).
    QString m_lessonpath;
    QString m_soundfile;

    // Declared from the bottom of the stacking order up.
    control_interface2* const uo_face;  // the frame
    platform::MoviePlayer* const ole_1; // the word's first animation
    platform::StaticText* const st_2;   // label of the Chinese word
    platform::StaticText* const st_4;   // label of the pinyin
    platform::StaticText* const st_6;   // label of the part of speech
    platform::StaticText* const st_8;   // label of the translation
    platform::TextBox* const mle_1;     // translation
    platform::MoviePlayer* const ole_2; // the word's second animation
    QLineEdit* const sle_1;             // the word in Chinese characters
    QLineEdit* const sle_2;             // pinyin
    QLineEdit* const sle_3;             // part of speech
    newword_sound_picture* const p_1;   // plays the word's sound
    control_button* const uo_2;         // Close
    control_picbutton* const p_close;

  protected:
    void open() override;
    void mousedown(const platform::MouseMessage& message) override;
    void mousemove(const platform::MouseMessage& message) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void play_sound();
    // Hands the lesson's animation file to the player, or hides the player
    // when the list names no file of the lesson.
    void show_movie(platform::MoviePlayer& player, const QString& name);
};
