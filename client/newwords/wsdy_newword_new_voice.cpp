// The learner's own recording of the word the book shows: the buttons ask
// the wave control, and only its events switch the window's state, so that
// the buttons always show what really plays or records.
#include "client/app/settings.h"
#include "client/controls/control_button.h"
#include "client/exercise_page/voice_recording.h"
#include "client/newwords/wsdy_newword_new.h"
#include "platform/widgets/message_box.h"
#include "platform/widgets/runtime_color.h"
#include "wavectl/sonarik.h"

void wsdy_newword_new::play_or_stop() {
    if (m_isrec)
        return;
    if (m_isplay)
        ole_1->stop();
    else
        ole_1->play();
}

void wsdy_newword_new::record_or_stop() {
    if (m_isplay)
        return;
    if (m_isrec)
        ole_1->RECstop();
    else
        record_learner(*ole_1);
}

// Before any word is named, or before the control holds any sound, there is
// nothing to save.
void wsdy_newword_new::save_recording() {
    if (m_selfrecsoundfile.isEmpty() || ole_1->GetTimeCount() <= 0)
        return;
    if (ole_1->SaveFile(m_selfrecsoundfile) != 1)
        message_box(getlanguagevalue("WNEWWORD", "Msg_Hint"),
                    getlanguagevalue("WNEWWORD", "Msg_SaveFailing"), MessageIcon::Exclamation);
}

void wsdy_newword_new::playing(bool on) {
    m_isplay = on;
    cb_2->setenabled(!on);
    cb_1->settext(on ? cbstr_play2 : cbstr_play1);
    ole_1->setlinecolor(on ? rgb_color(0, 0, 255) : rgb_color(0, 255, 0));
}

void wsdy_newword_new::recording(bool on) {
    m_isrec = on;
    cb_1->setenabled(!on);
    cb_2->settext(on ? cbstr_rec2 : cbstr_rec1);
    ole_1->setlinecolor(on ? rgb_color(255, 0, 0) : rgb_color(0, 255, 0));
}
