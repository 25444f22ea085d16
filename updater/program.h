#pragma once

// The updater program from the start of its application object to its end:
// the check of its folder, the lock, the start-up, the message loop while
// its window lives, and the end of its long-lived parts. Its result is the
// program's exit status: 1 when it refuses the folder it was started in.
int run_update(int argc, char** argv);
