#pragma once

// The downloader program from the start of its application object to its
// end: the check of its folder, the start-up, the message loop while its
// control window lives, and the end of its windows and long-lived parts. Its
// result is the program's exit status: 1 when it refuses the folder it was
// started in.
int run_ferlask(int argc, char** argv);
