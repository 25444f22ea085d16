#pragma once

#include "client/controls/control_picbutton.h"
#include "client/controls/round_rectangle.h"
#include "client/sentence_exercises/reading_highlighter.h"
#include "platform/widgets/control.h"
#include "platform/widgets/static_text.h"
#include "wavectl/sonarik.h"

#include <QTimer>

class QLineEdit;

// The single-sentence panel of follow read: the model sentence on the left
// (played by ole_1), the learner's voice on the right (recorded and played
// back by ole_2, kept only there), the sentence under both with a selection
// that grows with the sound, and a label that blinks while the learner is
// recorded. The window loads the sentence the learner clicks in its page.
// Hiding the panel stops both sounds and the recording.
class control_singlefollowread : public platform::Control {
    Q_OBJECT
  public:
    explicit control_singlefollowread(QWidget* parent);

    // Makes this the panel's sentence: its sound file and its text; 1.
    int setinfo(const QString& filename, const QString& txt);
    // The panel's background and the line colour of its frames; 1.
    int setbackcolor(long bkcolor, long brcolor);
    int languagechanged();

    Sonarik* const ole_1; // the model sentence
    round_rectangle* const rr_1;
    Sonarik* const ole_2; // the learner's voice
    round_rectangle* const rr_2;
    platform::StaticText* const st_1; // blinks while recording
    control_picbutton* const p_3;     // record
    control_picbutton* const p_4;     // stop recording
    control_picbutton* const p_5;     // replay the learner
    control_picbutton* const p_2;     // play the model
    QLineEdit* const mle_1;           // the sentence and its reading mark
    reading_highlighter* const timing_1;
    QTimer* const timing_2;
    QString curtxt;

  protected:
    void hideEvent(QHideEvent* event) override;
    void size_message() override;

  private:
    void play(Sonarik& wave);
    void blink();
};
