/*
 * Runs the word game's board: it loads a lesson's words, asks the questions of a round one after
 * another and ends with a result grid. initialize fills dwm and calls f_reset, which builds
 * m_questions and opens the first one through f_nextitem; a row past the last leads to f_finished.
 * The prompt templates and picture names must be loaded before a round starts, because the
 * questions and the grids take them over then. m_jifen holds the worth of the current question and
 * m_jifencount the points of the round.
 */
#include "client/wordgame/uo_game.h"

#include "client/app/class_isnconvert.h"
#include "client/app/desktop_services.h"
#include "client/app/globals.h"
#include "client/app/settings.h"
#include "client/app/string_tools.h"
#include "client/app/text_files.h"
#include "client/app/workpaths.h"
#include "client/exercise_mode/exercise_mode.h"
#include "platform/core/files.h"
#include "platform/widgets/interface_font.h"
#include "platform/widgets/runtime_color.h"
#include "platform/widgets/sound.h"

namespace {

// The board is the parent and so owns the control; the same goes for the two helpers below.
platform::StaticText* bar(QWidget* board, const char* name, const UnitRect& place) {
    auto* text = new platform::StaticText(board);
    text->setObjectName(QString::fromLatin1(name));
    text->setFont(interface_font(12));
    text->set_unit_geometry(place);
    return text;
}

grid_text* line(QWidget* board, const char* name, const UnitRect& place, Qt::Alignment alignment) {
    auto* text = new grid_text(board, name, grid_text::kind::text, place, 11, alignment);
    text->set_text(QStringLiteral("none"));
    return text;
}

platform::Timing* timing(QObject* board, const char* name) {
    auto* t = new platform::Timing(board);
    t->setObjectName(QString::fromLatin1(name));
    return t;
}

} // namespace

uo_game::uo_game(QWidget* parent)
    : platform::Control(parent), st_1(bar(this, "st_1", {0, 0, 3424, 96})),
      st_2(bar(this, "st_2", {0, 2252, 3424, 108})), st_top([this] {
          // Replaces the size 12 that bar sets.
          platform::StaticText* top = bar(this, "st_top", {18, 8, 1847, 76});
          top->setFont(interface_font(11));
          top->set_text(QStringLiteral("－"));
          return top;
      }()),
      st_btm1(line(this, "st_btm1", {18, 2252, 1550, 96}, Qt::AlignLeft)),
      st_btm2(line(this, "st_btm2", {1632, 2256, 1687, 80}, Qt::AlignHCenter)),
      dw_1(new dw_nwgame(this)), dw_jg(new dw_nwgame_jg(this)), timing_3(timing(this, "timing_3")),
      timing_2(timing(this, "timing_2")), timing_1(timing(this, "timing_1")) {
    setObjectName(QStringLiteral("uo_game"));
    set_backcolor(rgb_color(255, 255, 255));
    set_unit_size(3410, 2604);
    st_top->setEnabled(false);
    // The texts stand in front of their bars and the bars in front of the
    // grids, so that a board lower than the grid keeps its lines readable.
    for (QWidget* control :
         std::initializer_list<QWidget*>{dw_jg, dw_1, st_1, st_2, st_top, st_btm2, st_btm1})
        control->raise();
    connect(dw_1, &dw_nwgame::clicked, this, &uo_game::dw_1_clicked);
    connect(dw_jg, &dw_nwgame_jg::clicked, this, &uo_game::dw_jg_clicked);
    connect(timing_1, &platform::Timing::timer, this, &uo_game::timing_1_timer);
    connect(timing_2, &platform::Timing::timer, this, &uo_game::timing_2_timer);
    connect(timing_3, &platform::Timing::timer, this, &uo_game::timing_3_timer);
    // Both calls write into the controls, so they come after all of them are made.
    languagechanged();
    interfacechanged();
}

void uo_game::size_message() {
    const int w = unit_width();
    const int h = unit_height();
    st_1->set_unit_size(w, st_1->unit_height());
    // Moved before the two lines below, which take their place from this bar.
    st_2->set_unit_geometry({st_2->unit_x(), h - st_2->unit_height(), w, st_2->unit_height()});
    dw_1->set_unit_position(plus_half(0, w - dw_1->unit_width()),
                            plus_half(0, h - dw_1->unit_height()));
    dw_jg->set_unit_position(plus_half(0, w - dw_jg->unit_width()),
                             plus_half(0, h - dw_jg->unit_height()));
    // Both lines share this top, worked out from the height of st_btm2.
    const int line_y = st_2->unit_y() + plus_half(0, st_2->unit_height() - st_btm2->unit_height());
    // A board too narrow for the score line leaves it no width at all.
    const int score_width = std::max(st_2->unit_width() - st_btm2->unit_x() - 200, 0);
    // On a board 3410 units wide, 3410 - 1632 - 200 leaves 1578 for the score.
    st_btm2->set_unit_geometry({st_btm2->unit_x(), line_y, score_width, st_btm2->unit_height()});
    st_btm1->set_unit_position(st_btm1->unit_x(), line_y);
}

// Replaces captions and templates only. Prompts already built into m_questions, and the status and
// score texts on show, keep the old language until they are next set.
int uo_game::languagechanged() {
    dw_jg->a_t->set_text(getlanguagevalue("w_game", "dwst_biaozhun"));
    dw_jg->b_t->set_text(getlanguagevalue("w_game", "dwst_zongfeng"));
    dw_jg->c_t->set_text(getlanguagevalue("w_game", "dwst_defeng"));
    dw_jg->t_reset->set_text(getlanguagevalue("w_game", "dwst_reset"));
    // The order matters: round_builder picks by index, 0 for pinyin, 1 for the word and 2 for the
    // translation.
    ml_timu = {getlanguagevalue("w_game", "str_timu1"), getlanguagevalue("w_game", "str_timu2"),
               getlanguagevalue("w_game", "str_timu3")};
    ml_top = getlanguagevalue("w_game", "str_top");
    // Same order as the fields of game_line_templates: question, finished, no round, score.
    ml_lines = {
        getlanguagevalue("w_game", "str_btm1"), getlanguagevalue("w_game", "str_btm1_finish"),
        getlanguagevalue("w_game", "str_btm1_error"), getlanguagevalue("w_game", "str_btm2")};
    return 1;
}

int uo_game::interfacechanged() {
    // The names are kept because the hand's picture is set again at each question.
    m_hand1 = f_getinterfacefile("hand_1.gif");
    m_hand2 = f_getinterfacefile("hand_2.gif");
    m_dtk1 = f_getinterfacefile("dtk_01.gif");
    m_dtk2 = f_getinterfacefile("dtk_02.gif");
    dw_1->p_1->set_picturename(f_getinterfacefile("back.jpg"));
    dw_1->p_sound->set_picturename(f_getinterfacefile("sound.bmp"));
    dw_1->c_y->set_picturename(m_hand1);
    dw_1->rr_5->set_picturename(m_dtk1);
    // Set first, since the texts below copy their colour from this bar.
    st_2->set_textcolor(g_interfacebarcolor);
    for (grid_text* text : {st_btm1, st_btm2})
        text->set_color(st_2->textcolor());
    st_top->set_textcolor(st_2->textcolor());
    // Likewise set before the loop that copies it to the other controls.
    st_1->set_backcolor(rgb_color(255, 255, 255));
    for (platform::Control* control :
         std::initializer_list<platform::Control*>{st_2, st_top, st_btm1, st_btm2})
        control->set_backcolor(st_1->backcolor());
    return 1;
}

QString uo_game::f_getinterfacefile(const QString& fname) const {
    return getinterfacefile(QStringLiteral("game01/") + fname);
}

// m_issound silences these action sounds only; play_word_sound does not look at it.
void uo_game::f_soundpaly(const QString& actionname) const {
    if (m_issound)
        soundplay(QStringLiteral("nwgame/") + actionname + QStringLiteral(".wav"));
}

int uo_game::initialize(const QString& m_dirpath) {
    dwm.reset();
    dwm.import_text(filereadtxt(getlessondatafileaddr(m_dirpath, QStringLiteral("newword"))));
    class_isnconvert convert;
    if (study_content_shown(traditional_switch))
        convert.initialize();
    // Words are converted in the table before the round is built, because the questions copy their
    // texts from it. Null words stay null.
    for (long i = 1; i <= dwm.row_count(); ++i)
        if (const auto word = dwm.item(i, "m_word"))
            dwm.set_item(i, "m_word", convert.tobig5(*word));
    // Must be set before f_reset, which may already play the first word's sound from this folder.
    m_datadir = m_dirpath;
    f_reset(m_daannum, m_testtype);
    return 1;
}

int uo_game::f_reset(int m_num, int m_type) {
    const round_settings settings = clamp_round_settings(m_num, m_type);
    // The clamped count is kept, so f_nextitem always divides by 1 to 5.
    m_daannum = settings.m_daannum;
    m_testtype = settings.m_testtype;
    end_pick();
    m_questions.clear();
    m_currentrow = 0;
    dw_1->reset();
    dw_1->show();
    dw_jg->hide();
    m_jifencount = game_points();
    if (dwm.row_count() < round_min_words) {
        f_setstate(-1);
        // A worth of exactly -1 makes the score line show dashes.
        f_setfzstate(game_points::whole(-1));
        return 0;
    }
    // The builder holds a reference to dwm, but it lives only for this statement; the questions
    // carry their own texts.
    m_questions =
        round_builder(dwm, ml_timu, [this](int bound) { return random(bound); }).build(settings);
    st_top->set_text(
        string_replace(ml_top, QStringLiteral("%1"), QString::number(m_questions.size())));
    // Five or more words can still give no question, when each row lacks a prompt or an answer.
    if (m_questions.empty()) {
        f_setstate(-1);
        f_setfzstate(game_points::whole(-1));
    } else {
        dw_1->insertrow();
        f_nextitem(1);
    }
    return 1;
}

// Rows count from 1, and smaller values are not allowed for. With 8 questions, row 9 ends the
// round and returns 2.
int uo_game::f_nextitem(long row) {
    m_isrun = false;
    if (row > static_cast<long>(m_questions.size())) {
        f_finished();
        return 2;
    }
    // Clears the marks that the last question left on the candidates.
    for (grid_text* candidate : dw_1->candidates) {
        candidate->set_strikethrough(false);
        candidate->set_color(black_color);
    }
    dw_1->c_y->set_picturename(m_hand1);
    m_jifen = question_points;
    // The cost of a wrong pick: with 3 candidates, 300 / 3 = 100 sixtieths, or 1.67 points.
    m_jifen_jian = m_jifen.divided_by(m_daannum);
    // The last picked text may have been moved, recoloured or hidden, so it is put back before it
    // shows a new candidate. It is null when nothing was picked.
    if (m_sobject) {
        m_sobject->set_unit_position(m_oldx, m_oldy);
        m_sobject->set_color(black_color);
        m_sobject->show();
    }
    const game_question& question = m_questions[row - 1];
    // Comes before the tags, which depend on the new candidate texts, and before play_word_sound,
    // which reads this row.
    dw_1->set_row(question);
    // Only places that hold a word can be picked.
    for (grid_text* candidate : dw_1->candidates)
        candidate->tag = candidate->text().isEmpty() ? QString() : QStringLiteral("1");
    m_currentrow = row;
    f_setstate(static_cast<int>(row));
    f_setfzstate(m_jifen);
    // The "next" sound fills in when the hint is off or the word has no sound that can be found.
    if (!(m_ispinyinhint && play_word_sound()))
        f_soundpaly(QStringLiteral("next"));
    return 1;
}

int uo_game::f_finished() {
    f_soundpaly(QStringLiteral("finished"));
    // State 0 selects the finished text, and a worth of zero shows dashes.
    f_setstate(0);
    f_setfzstate(game_points());
    dw_1->hide();
    dw_jg->show();
    // The number of questions sets the full score: 34 points from 8 questions are 34 of 40, or 85
    // percent, which gives pl_8 and pingfen4.jpg.
    const round_result result = finished_round(m_jifencount, static_cast<long>(m_questions.size()));
    dw_jg->a->set_text(result.a);
    dw_jg->b->set_text(result.b);
    dw_jg->c->set_text(result.c);
    dw_jg->d->set_text(getlanguagevalue(QStringLiteral("w_game"), result.comment_key));
    dw_jg->p_1->set_picturename(f_getinterfacefile(result.picture));
    return 1;
}

// Takes a question's row, 0 for a finished round or -1 for no round.
int uo_game::f_setstate(int mrow) {
    st_btm1->set_text(status_line(mrow, ml_lines));
    return 1;
}

int uo_game::f_setfzstate(game_points jifen) {
    st_btm2->set_text(score_line(jifen, ml_lines));
    return 1;
}

bool uo_game::play_word_sound() const {
    const QString wav = dw_1->row().m_wav;
    // The path is a plain join, so m_datadir has to end with a separator. Returning false lets the
    // caller play another sound.
    if (wav.isEmpty() || !file_exists(m_datadir + wav))
        return false;
    // Returns at once while the sound plays, and a sound that fails is not replaced by the
    // system's default one.
    sndplaysounda(m_datadir + wav, snd_async | snd_nodefault);
    return true;
}

#include "moc_uo_game.cpp"
