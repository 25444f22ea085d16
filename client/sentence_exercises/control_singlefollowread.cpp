/*
 * A panel for practising one sentence: ole_1 plays the model sound, ole_2 records the learner and
 * plays the recording back, and mle_1 shows the text. setinfo() supplies sound and text together.
 * Playing either sound starts timing_1, which marks the text as the sound goes on. Signals from
 * ole_2, not the button clicks, switch the blinking label and the replay button, so these follow
 * the recording itself. Hiding the panel stops both sounds and the recording.
 */
#include "client/sentence_exercises/control_singlefollowread.h"

#include "client/app/settings.h"
#include "client/exercise_page/voice_recording.h"
#include "platform/core/runtime_error.h"
#include "platform/widgets/interface_font.h"
#include "platform/widgets/placed.h"
#include "platform/widgets/runtime_color.h"

#include <QLineEdit>
#include <QPalette>

namespace {

Sonarik* wave(QWidget* panel, const char* name, const UnitRect& place, long line) {
    auto* control = placed(new Sonarik(panel, exercise_wave_devices()), name, place);
    control->setlinecolor(line);
    // Both colours are white, so the wave keeps a plain background whatever setbackcolor() gives
    // the panel.
    control->SetBackWearColor(white_color, white_color);
    return control;
}

control_picbutton* button(QWidget* panel, const char* name, const char* picture,
                          const UnitRect& place) {
    auto* control =
        placed(new control_picbutton(panel, {.m_buttonpic = QString::fromLatin1(picture),
                                             .m_soundfiletitle = QString(),
                                             .m_picfileex = QStringLiteral(".bmp")}),
               name, place);
    control->set_pointer(QStringLiteral("HyperLink!"));
    return control;
}

QLineEdit* sentence_box(QWidget* panel) {
    auto* box = new QLineEdit(panel);
    box->setObjectName(QStringLiteral("mle_1"));
    box->setReadOnly(true);
    box->setFrame(false);
    box->setFont(interface_font(9));
    // The reading mark is the selection, also while another control has the
    // keyboard.
    QPalette palette = box->palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    box->setPalette(palette);
    ::set_unit_geometry(*box, UnitRect{187, 476, 2615, 64});
    return box;
}

} // namespace

// Frames first, so that the wave controls and buttons lie in front of them.
control_singlefollowread::control_singlefollowread(QWidget* parent)
    : platform::Control(parent),
      ole_1(wave(this, "ole_1", {37, 36, 1413, 404}, rgb_color(0, 200, 0))),
      rr_1(placed(new round_rectangle(this, 4, 46, 40), "rr_1", {18, 24, 1445, 428})),
      ole_2(wave(this, "ole_2", {1646, 28, 1143, 348}, red_color)),
      rr_2(placed(new round_rectangle(this, 4, 46, 40), "rr_2", {1632, 20, 1170, 428})),
      st_1(placed(new platform::StaticText(this), "st_1", {1646, 380, 457, 56})),
      p_3(button(this, "p_3", "pbtfdrec", {1477, 28, 137, 84})),
      p_4(button(this, "p_4", "pbtfdstop", {1477, 120, 137, 84})),
      p_5(button(this, "p_5", "pbtfdrplay", {1477, 360, 137, 84})),
      p_2(button(this, "p_2", "pbtfdplay", {27, 460, 137, 84})), mle_1(sentence_box(this)),
      timing_1(new reading_highlighter({.row = [] { return 0; },
                                        .length = [this](int) { return int(curtxt.size()); },
                                        .mark_empty_sentence = false},
                                       {.action = [](int) {},
                                        .position =
                                            [this](int, int n) {
                                                // Selects from the start, so n = 3 marks the first
                                                // three characters. The cap keeps the selection
                                                // within the text that the box holds.
                                                mle_1->setSelection(
                                                    0, std::min<int>(n, mle_1->text().size()));
                                            },
                                        .reset = [this](int) { mle_1->selectAll(); }},
                                       this)),
      timing_2(new QTimer(this)) {
    setObjectName(QStringLiteral("control_singlefollowread"));
    // Each frame encloses its wave control and would cover it if it lay in front, so both go to
    // the bottom of the stack.
    rr_1->lower();
    rr_2->lower();
    QFont bold = interface_font(9);
    bold.setBold(true);
    st_1->setFont(bold);
    // White text on white keeps the label unseen until blink() turns the text red.
    st_1->set_backcolor(white_color);
    st_1->set_textcolor(white_color);
    st_1->raise();
    // The colour changes every half second, so the label goes on and off once a second.
    timing_2->setInterval(500);
    connect(timing_2, &QTimer::timeout, this, &control_singlefollowread::blink);
    connect(p_2, &control_picbutton::clicked, this, [this] { play(*ole_1); });
    connect(p_5, &control_picbutton::clicked, this, [this] { play(*ole_2); });
    connect(p_3, &control_picbutton::clicked, this, [this] {
        // A false result means that no recording could be started, and the learner is told so on
        // the label that otherwise blinks.
        if (!record_learner(*ole_2))
            show_notice(*st_1, getlanguagevalue("WFOLLOWREAD", "msg_norecording"));
    });
    connect(p_4, &control_picbutton::clicked, ole_2, &Sonarik::RECstop);
    connect(ole_1, &Sonarik::ReadStop, this, [this] { timing_1->stop(); });
    connect(ole_2, &Sonarik::RecStart, this, [this] {
        // The replay button is off while its sound is still being recorded; the RecStop handler
        // turns it on again.
        p_5->setEnabled(false);
        timing_2->start();
    });
    connect(ole_2, &Sonarik::RecStop, this, [this] {
        timing_2->stop();
        // The timer may stop while the text is red, so the text is put back to the label's own
        // background colour to hide it.
        st_1->set_textcolor(st_1->backcolor());
        p_5->setEnabled(true);
    });
    set_unit_geometry({32, 1720, 2853, 576});
}

// curtxt is read by timing_1 through its length function, so it has to change together with the
// text in the box. Otherwise the mark would be paced for the sentence before.
int control_singlefollowread::setinfo(const QString& filename, const QString& txt) {
    ole_1->OpenFile(filename);
    mle_1->setText(txt);
    curtxt = txt;
    return 1;
}

// Colours the panel and the sentence box alike, so the box shows no edge of its own. brcolor goes
// to the two frames.
int control_singlefollowread::setbackcolor(long bkcolor, long brcolor) {
    set_backcolor(bkcolor);
    QPalette palette = mle_1->palette();
    palette.setColor(QPalette::Base, runtime_color(bkcolor));
    mle_1->setPalette(palette);
    for (round_rectangle* frame : {rr_1, rr_2})
        frame->set_linecolor(brcolor);
    return 1;
}

int control_singlefollowread::languagechanged() {
    p_2->setToolTip(getlanguagevalue("WFOLLOWREAD", "pbt_singleplay"));
    p_3->setToolTip(getlanguagevalue("WFOLLOWREAD", "pbt_singlerec"));
    p_4->setToolTip(getlanguagevalue("WFOLLOWREAD", "pbt_singlestop"));
    p_5->setToolTip(getlanguagevalue("WFOLLOWREAD", "pbt_singlereplay"));
    st_1->set_text(getlanguagevalue("WFOLLOWREAD", "st_rec"));
    return 1;
}

void control_singlefollowread::play(Sonarik& wave) {
    wave.play();
    // The time count comes from the sound being played, so the mark is paced by the learner's own
    // recording when that is the one replayed. Both sounds share this one highlighter, and the
    // latest start sets its pace.
    timing_1->start(wave.GetTimeCount());
}

void control_singlefollowread::blink() {
    // Any colour but red turns to red, so the first tick after a recording starts makes the label
    // visible.
    st_1->set_textcolor(st_1->textcolor() == red_color ? st_1->backcolor() : red_color);
}

// Without this, a hidden panel could go on playing, or keep recording with no stop button in
// reach.
void control_singlefollowread::hideEvent(QHideEvent* event) {
    platform::Control::hideEvent(event);
    platform::run_script(QStringLiteral("control_singlefollowread.show"), [this] {
        ole_1->stop();
        ole_2->stop();
        ole_2->RECstop();
    });
}

// The right-hand part takes up the width, and each size rests on the one before, so the order
// matters. At the width of 2853 set in the constructor, rr_2 gets 2853 - 1632 - 10 = 1211, ole_2
// and st_1 get 1191, and the sentence box gets 2853 - 187 - 20 = 2646, apart from rounding to
// pixels.
void control_singlefollowread::size_message() {
    rr_2->set_unit_size(unit_width() - rr_2->unit_x() - 10, rr_2->unit_height());
    ole_2->set_unit_size(rr_2->unit_width() - 20, ole_2->unit_height());
    st_1->set_unit_size(ole_2->unit_width(), st_1->unit_height());
    const UnitRect box = ::unit_geometry(*mle_1);
    ::set_unit_geometry(*mle_1, {box.x, box.y, unit_width() - box.x - 20, box.height});
}

#include "moc_control_singlefollowread.cpp"
