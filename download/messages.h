#pragma once

#include "download/drovane.h"
#include "platform/core/window_messages.h"

#include <atomic>

namespace drovane {

// Posts the library's two messages (drovane.h names their codes); a window
// handle of 0 drops them.
class Messenger {
  public:
    explicit Messenger(WindowHandle main_window) : main_window_(main_window) {}

    void bind_state_window(WindowHandle window) { state_window_.store(window); }
    void post_state(int code, int slot) const;
    void post_item(int code, int slot) const;

  private:
    const WindowHandle main_window_;
    std::atomic<WindowHandle> state_window_{0};
};

} // namespace drovane
