/*
 * Fills the home page's table with two functions that look up the study window at each call.
 * Reading aloud goes to the window itself, the movie to its text tool uo_1.
 */
#include "client/study/study_homepage_calls.h"

#include "client/homepage/homepage_study.h"
#include "client/study/w_study.h"
#include "client/texttools/uo_temp_tool.h"

void install_study_homepage_calls() {
    set_homepage_study_calls({
        .of_readtxt =
            [](const QString& txt) {
                if (w_study* study = global_window<w_study>())
                    study->of_readtxt(txt);
            },
        .of_movie =
            [](const QString& txt) {
                if (w_study* study = global_window<w_study>())
                    study->uo_1->of_movie(txt);
            },
    });
}
