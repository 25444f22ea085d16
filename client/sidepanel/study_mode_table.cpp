#include "client/sidepanel/study_mode_table.h"

#include "client/exercise_mode/exercise_mode.h"
#include "client/page_exercises/wf_exercise.h"
#include "client/page_exercises/wf_syntax.h"
#include "client/sentence_exercises/wf_followread.h"
#include "client/sentence_exercises/wf_fullread.h"
#include "client/sentence_exercises/wf_partact.h"
#include "client/sentence_exercises/wf_stens.h"
#include "client/sidepanel/control_studytree.h"
#include "client/wordgame/wf_nwgame.h"

namespace {

template <class W> platform::Window* open_exercise(QWidget* clients, const QString& lessondir) {
    if (W* open = global_window<W>()) {
        open->raise();
        return nullptr;
    }
    W* window = window_open<W>(clients);
    window->move(0, 0);
    if constexpr (requires { window->uo_1->initialize(lessondir); })
        window->uo_1->initialize(lessondir);
    else
        window->setlessondir(lessondir);
    return window;
}

template <auto page> control_studytree_sidepage* side_page(const control_studytree& panel) {
    return panel.*page;
}

} // namespace

const std::array<study_mode_row, 7> study_modes = {{
    {study_mode::partact, &open_exercise<wf_partact>, &side_page<&control_studytree::uo_partact>},
    {study_mode::followread, &open_exercise<wf_followread>,
     &side_page<&control_studytree::uo_followread>},
    {study_mode::fullread, &open_exercise<wf_fullread>,
     &side_page<&control_studytree::uo_fullread>},
    {study_mode::stens, &open_exercise<wf_stens>, &side_page<&control_studytree::uo_stens>},
    {study_mode::syntax, &open_exercise<wf_syntax>, &side_page<&control_studytree::uo_syntax>},
    {study_mode::nwordgame, &open_exercise<wf_nwgame>, &side_page<&control_studytree::uo_nwgame>},
    {study_mode::exercise, &open_exercise<wf_exercise>,
     &side_page<&control_studytree::uo_exercise>},
}};
