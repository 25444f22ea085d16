#pragma once

// What the tests' main learns of the web engine's start. Programs watch
// nothing: only a test main sets a watcher, to tell a hang of the engine's
// own shutdown from one of the project's code.

namespace platform {

// `watcher` runs once, as the engine starts (its first view, or its start
// once the first window has shown). The engine set up its own
// shutdown, a routine of the application object's end, as it started, so a
// routine the watcher adds runs just before that one.
void watch_web_engine_start(void (*watcher)());

// The module calls it each time the engine has started or made a view;
// without a watcher it does nothing.
void web_engine_made_view();

} // namespace platform
