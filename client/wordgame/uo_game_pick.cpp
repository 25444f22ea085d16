// The pick of a candidate: the clicks on the board, the hand's flight out
// to the word and back with it, the judging and the flash of a right answer.
#include "client/wordgame/uo_game.h"

#include "platform/widgets/runtime_color.h"

namespace {

QPoint position(const platform::Control& object) {
    return {object.unit_x(), object.unit_y()};
}

} // namespace

void uo_game::dw_1_clicked(platform::Control* dwo) {
    if (!dwo || dw_1->rowcount() < 1)
        return;
    if (auto* column = qobject_cast<grid_text*>(dwo);
        column && column->type() == grid_text::kind::column) {
        // The tag is what lets a word be picked: f_end clears it on a wrong word, so a later click
        // on that word has no effect.
        if (column->tag == QLatin1String("1"))
            f_go2(column);
    } else if (dwo == dw_1->p_sound) {
        play_word_sound();
    }
}

void uo_game::dw_jg_clicked(platform::Control* dwo) {
    if (dwo == dw_jg->t_reset)
        f_reset(m_daannum, m_testtype);
}

int uo_game::f_go2(grid_text* m_object) {
    // Set from the pick until a wrong word is judged or, after a right one, through the whole
    // flash, so a second click cannot replace m_sobject midway.
    if (m_isrun)
        return 0;
    m_sobject = m_object;
    m_isrun = true;
    timing_1->stop();
    // The word's place is kept because timing_2_timer moves the word itself; f_end and end_pick
    // put it back from these two values.
    m_oldx = m_object->unit_x();
    m_oldy = m_object->unit_y();
    const QPoint centre(plus_half(m_object->unit_x(), m_object->unit_width()),
                        plus_half(m_object->unit_y(), m_object->unit_height()));
    // The hand's top-left corner, not its middle, is what flies to the word's centre; it is also
    // the point the word hangs from on the way back.
    m_flight = aim_flight(position(*dw_1->c_y), centre, step_out);
    dw_1->c_y->set_picturename(m_hand1);
    timing_1->start(0.02);
    f_soundpaly(QStringLiteral("take"));
    return 1;
}

int uo_game::f_takeback() {
    // Were timing_1 left running, both timers would move the hand along the new flight, and its
    // arrival could start the way back again.
    timing_1->stop();
    m_flight = aim_flight(position(*dw_1->c_y), hand_home(), step_back);
    dw_1->c_y->set_picturename(m_hand2);
    timing_2->start(0.02);
    f_soundpaly(QStringLiteral("back"));
    return 1;
}

int uo_game::f_end() {
    timing_1->stop();
    timing_2->stop();
    // The answer is matched by the candidate's object name, not its text. A word that has been
    // destroyed leaves m_sobject null and is judged as wrong: points go, but there is nothing to
    // strike out.
    if (m_sobject && dw_1->row().m_zqda == m_sobject->objectName()) {
        const platform::PictureControl& box = *dw_1->rr_5;
        const int y = plus_half(box.unit_y(), box.unit_height() - m_sobject->unit_height());
        const int x = plus_half(box.unit_x(), box.unit_width() - m_sobject->unit_width());
        m_sobject->set_unit_position(x, y);
        dw_1->c_y->set_picturename(m_hand1);
        timing_3->start(0.2);
        m_flashcount = 0;
        m_flashtag = 0;
        // m_jifen is what the question is still worth: at 5 points with 1 off for a wrong pick, it
        // adds 4 once the right word comes.
        m_jifencount = m_jifencount + m_jifen;
        f_soundpaly(QStringLiteral("right"));
        return 1;
    }
    m_jifen = m_jifen - m_jifen_jian;
    if (m_sobject) {
        m_sobject->set_unit_position(m_oldx, m_oldy);
        m_sobject->set_strikethrough(true);
        m_sobject->set_color(rgb_color(255, 0, 0));
        m_sobject->tag.clear();
    }
    m_isrun = false;
    f_setfzstate(m_jifen);
    f_soundpaly(QStringLiteral("error"));
    dw_1->c_y->set_picturename(m_hand1);
    return 1;
}

bool uo_game::move_hand() {
    int x = dw_1->c_y->unit_x();
    int y = dw_1->c_y->unit_y();
    // Both axes are stepped before the results are joined; with the calls inside the && a tick
    // would leave y standing until x had arrived.
    const bool x_arrived = step_axis(x, m_flight.m_moveleft, m_flight.m_setpx, m_flight.target.x());
    const bool y_arrived = step_axis(y, m_flight.m_movetop, m_flight.m_setpy, m_flight.target.y());
    dw_1->c_y->set_unit_position(x, y);
    return x_arrived && y_arrived;
}

void uo_game::move_arm() {
    const platform::PictureControl& hand = *dw_1->c_y;
    dw_1->c_x->set_end1({hand.unit_x() + plus_half(0, hand.unit_width()),
                         hand.unit_y() + plus_half(0, hand.unit_height())});
}

QPoint uo_game::hand_home() const {
    const platform::PictureControl& hand = *dw_1->c_y;
    const UnitRect home = dw_nwgame::c_b;
    return {plus_half(home.x, home.width - hand.unit_width()),
            plus_half(home.y, home.height - hand.unit_height())};
}

void uo_game::timing_1_timer() {
    const bool arrived = move_hand();
    move_arm();
    if (arrived)
        f_takeback();
}

void uo_game::timing_2_timer() {
    const bool arrived = move_hand();
    if (m_sobject) {
        // The word's middle stays at the hand's top-left corner.
        const int y = plus_half(dw_1->c_y->unit_y(), -m_sobject->unit_height());
        const int x = plus_half(dw_1->c_y->unit_x(), -m_sobject->unit_width());
        m_sobject->set_unit_position(x, y);
    }
    move_arm();
    if (arrived)
        f_end();
}

void uo_game::timing_3_timer() {
    // With m_flashmax at 5 the box shows m_dtk2, m_dtk1, m_dtk2, m_dtk1, m_dtk2; the sixth tick
    // restores m_dtk1 and asks for the next question.
    if (m_flashcount < m_flashmax) {
        dw_1->rr_5->set_picturename(m_flashtag == 0 ? m_dtk2 : m_dtk1);
        m_flashtag = m_flashtag == 0 ? 1 : 0;
        ++m_flashcount;
        return;
    }
    dw_1->rr_5->set_picturename(m_dtk1);
    f_nextitem(m_currentrow + 1);
    timing_3->stop();
}

void uo_game::end_pick() {
    // Read before the timers are stopped, since a stopped timer no longer tells that a pick was
    // under way. Without one, the hand, box and word are left as they are.
    const bool under_way =
        m_isrun || timing_1->running() || timing_2->running() || timing_3->running();
    for (platform::Timing* t : {timing_1, timing_2, timing_3})
        t->stop();
    m_isrun = false;
    if (!under_way)
        return;
    const QPoint home = hand_home();
    dw_1->c_y->set_unit_position(home.x(), home.y());
    dw_1->c_y->set_picturename(m_hand1);
    move_arm();
    dw_1->rr_5->set_picturename(m_dtk1);
    if (m_sobject) {
        m_sobject->set_unit_position(m_oldx, m_oldy);
        m_sobject->show();
        m_sobject = nullptr;
    }
}
