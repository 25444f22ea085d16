#pragma once

// Installs the exercise windows' calls into the study window
// (exercise_mode.h): each reaches the open study window through its global
// and does nothing when none is open.
void install_study_exercise_calls();
