#pragma once

#include "client/wordgame/dw_nwgame.h"
#include "client/wordgame/dw_nwgame_jg.h"
#include "client/wordgame/game_flight.h"
#include "client/wordgame/game_lines.h"
#include "client/wordgame/game_round.h"
#include "platform/core/data_table.h"
#include "platform/core/timing.h"
#include "platform/widgets/static_text.h"

#include <QPointer>
#include <random>
#include <vector>

// The board of the word game. It builds a round of questions from the
// lesson's new words and shows them one at a time; a click on a candidate
// sends the hand out to fetch it (timing_1) and carry it to the answer box
// (timing_2), where it is judged: a right pick flashes the box (timing_3) and
// moves on, a wrong one is struck out and costs points. After the last
// question the result panel takes the board's place.
class uo_game : public platform::Control {
    Q_OBJECT
  public:
    explicit uo_game(QWidget* parent);

    // Loads the word list of the lesson folder (ending in "/") and builds
    // the first round; 1.
    int initialize(const QString& m_dirpath);
    // Builds a new round with `m_num` candidates a question (1 to 5) and
    // test type `m_type` (1 pinyin, 2 translation, 3 mixed), after ending
    // any pick under way, and shows its first question. 0 when the lesson
    // has fewer than five words, otherwise 1, also when no question could
    // be made.
    int f_reset(int m_num, int m_type);
    // Shows question `row` (from 1), or ends the round past the last one:
    // then 2, otherwise 1.
    int f_nextitem(long row);
    // Starts the hand's flight to a candidate; 0 while a pick is under way.
    int f_go2(grid_text* m_object);
    // The hand has reached the word: it starts back with it.
    int f_takeback();
    // The word has reached the answer box: it is judged.
    int f_end();
    int f_finished();
    int f_setstate(int mrow);
    int f_setfzstate(game_points jifen);
    int languagechanged();
    int interfacechanged();
    QString f_getinterfacefile(const QString& fname) const;
    void f_soundpaly(const QString& actionname) const;

    // Draws from a generator seeded with `seed` from now on, so that a
    // round can be built again as it was.
    void set_random_seed(unsigned seed) { random_.seed(seed); }

    platform::DataTable dwm = new_word_list();
    // The round's questions in the order they are asked, and the number of
    // the one on show.
    std::vector<game_question> m_questions;
    long m_currentrow = 0;

    platform::StaticText* const st_1; // the top bar
    platform::StaticText* const st_2; // the bottom bar
    platform::StaticText* const st_top;
    grid_text* const st_btm1;
    grid_text* const st_btm2;
    dw_nwgame* const dw_1;
    dw_nwgame_jg* const dw_jg;
    platform::Timing* const timing_3; // the flash of a right answer
    platform::Timing* const timing_2; // carrying the word back
    platform::Timing* const timing_1; // the flight out to the word

    QString m_datadir;
    int m_daannum = 5;
    int m_testtype = 3;
    bool m_isrun = false;
    QPointer<grid_text> m_sobject;
    int m_oldx = 0;
    int m_oldy = 0;
    flight m_flight;
    const int m_flashmax = 5;
    int m_flashcount = 0;
    int m_flashtag = 0;
    QString m_hand1, m_hand2, m_dtk1, m_dtk2;
    game_points m_jifen;
    game_points m_jifen_jian;
    game_points m_jifencount;
    std::array<QString, 3> ml_timu;
    QString ml_top;
    game_line_templates ml_lines;
    bool m_ispinyinhint = false;
    bool m_issound = true;

  protected:
    void size_message() override;

  private:
    void dw_1_clicked(platform::Control* dwo);
    void dw_jg_clicked(platform::Control* dwo);
    void timing_1_timer();
    void timing_2_timer();
    void timing_3_timer();
    // One tick of the hand towards its target; true once it stands there.
    bool move_hand();
    // Keeps the cord's loose end on the hand's centre.
    void move_arm();
    // Plays the sound of the question on show from the lesson folder; false
    // when it has none or its file is missing.
    bool play_word_sound() const;
    // Where the hand's top-left corner stands at rest, centred on `c_b`.
    QPoint hand_home() const;
    // Stops the timers; a pick under way is called off, its hand, arm,
    // answer box and word put back at rest, so a new round starts clean.
    void end_pick();
    int random(int bound) { return std::uniform_int_distribution<int>(1, bound)(random_); }

    std::mt19937 random_{std::random_device{}()};
};
