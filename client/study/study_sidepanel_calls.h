#pragma once

// Installs the side panel's calls into the study window
// (control_studytree_calls.h): each reaches the open study window, or its
// client window, through its global and does nothing when none is open.
void install_study_sidepanel_calls();
