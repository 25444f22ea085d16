#pragma once

// Every program the runtime starts gets the environment as the learner's
// program got it, byte for byte: nothing this program set since (the web
// engine's switches, the drawing settings) reaches it, and a value that is
// no text in any encoding stays as it was.

namespace platform {

// Keeps a copy of this process's whole environment in place of any kept
// before. Each program calls it first thing in `main`, before the toolkit,
// the web engine or anything of the program sets a variable; a test that
// plays a learner who changed the environment calls it again.
void keep_learner_environment();

// The environment kept, as exec takes it: "NAME=value" entries, ending
// with a null pointer. Ends the program when none was kept, since a program
// started then would get this process's own.
char* const* learner_environment();

} // namespace platform
