/*
 * Holds the calls in force, starting from a pair that does nothing until another is installed.
 */
#include "client/homepage/homepage_study.h"

#include "client/app/replaceable_calls.h"

namespace {

homepage_study_calls no_study_window() {
    // Empty lambdas rather than unset members, since calling an empty std::function throws.
    return {.of_readtxt = [](const QString&) {}, .of_movie = [](const QString&) {}};
}

using calls = replaceable_calls<homepage_study_calls, no_study_window>;

} // namespace

const homepage_study_calls& homepage_study() {
    return calls::in_force();
}

homepage_study_calls set_homepage_study_calls(homepage_study_calls replacement) {
    return calls::replace(std::move(replacement));
}
