#pragma once

#include <QString>
#include <functional>

// What the home page asks of the study window: to read a text aloud
// (`of_readtxt`) and to play the animation of a text (its tools bar's
// `of_movie`). By default each goes to the open study window and does
// nothing while none is open; a test installs its own calls to see what the
// page asks for.
struct homepage_study_calls {
    std::function<void(const QString& txt)> of_readtxt;
    std::function<void(const QString& txt)> of_movie;
};

// The calls in force.
const homepage_study_calls& homepage_study();

// Installs `calls`, each of which must be set, and returns the previous
// ones for the installer to put back.
homepage_study_calls set_homepage_study_calls(homepage_study_calls calls);
