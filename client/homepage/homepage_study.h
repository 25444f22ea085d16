#pragma once

#include <QString>
#include <functional>

// What the home page asks of the study window: to read a text aloud
// (`of_readtxt`) and to play the animation of a text (its tools bar's
// `of_movie`). The home page reaches the study window only through these
// calls, so its library needs no link to the study library: the study
// window installs calls that reach the open study window (and do nothing
// while none is open), and a test installs its own to see what the page asks
// for. Until then each call does nothing.
struct homepage_study_calls {
    std::function<void(const QString& txt)> of_readtxt;
    std::function<void(const QString& txt)> of_movie;
};

// The calls in force.
const homepage_study_calls& homepage_study();

// Installs `calls`, each of which must be set, and returns the previous
// ones for the installer to put back.
homepage_study_calls set_homepage_study_calls(homepage_study_calls calls);
