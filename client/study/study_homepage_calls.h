#pragma once

// Installs the home page's calls into the study window (homepage_study.h):
// each reaches the open study window through its global and does nothing
// when none is open.
void install_study_homepage_calls();
