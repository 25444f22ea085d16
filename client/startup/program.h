#pragma once

// The morivanta program from the start of its application object to its
// end: the start-up, the message loop while windows are open, and the end
// of its long-lived parts. Its result is the program's exit status.
int run_morivanta(int argc, char** argv);
