#pragma once

#include <functional>

namespace platform {

// A part that holds a thread, a socket or a Qt object for a whole run (the
// network gate, the speech engine, the listener for other programs'
// messages) stops while the application object still runs, never in a static
// destructor after main returns, when Qt is gone. Each such part keeps one of
// these beside itself; its stop bounds its own waits. A library that may be
// unloaded takes its step with it.
class ShutdownStep {
  public:
    explicit ShutdownStep(std::function<void()> stop);
    ~ShutdownStep();
    ShutdownStep(const ShutdownStep&) = delete;
    ShutdownStep& operator=(const ShutdownStep&) = delete;
};

// Runs the stops registered, the last registered first, each once. Every
// program calls it when its event loop has ended; should one not, it runs as
// the application object goes.
void shut_down_parts();

} // namespace platform
