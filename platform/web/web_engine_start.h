#pragma once

// The web engine starts in a fraction of a second on a quiet machine and in
// several under load, holding the window's thread all that time. Started by
// the first window with pages, it holds the learner who opened that window;
// started once the program's first window has shown, it holds nothing the
// learner asked for.

class QWidget;

namespace platform {

// Starts the engine right after `window` has first been painted, unless it
// has started by then; the first lesson page then waits for neither the
// engine nor its profile.
void start_web_engine_once_shown(QWidget& window);

// Whether the engine's module is loaded, which starts it.
bool web_engine_loaded();

} // namespace platform
