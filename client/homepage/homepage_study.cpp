#include "client/homepage/homepage_study.h"

#include "client/app/replaceable_calls.h"
#include "client/study/w_study.h"
#include "client/texttools/uo_temp_tool.h"

namespace {

homepage_study_calls study_window_calls() {
    return {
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
    };
}

using calls = replaceable_calls<homepage_study_calls, study_window_calls>;

} // namespace

const homepage_study_calls& homepage_study() {
    return calls::in_force();
}

homepage_study_calls set_homepage_study_calls(homepage_study_calls replacement) {
    return calls::replace(std::move(replacement));
}
