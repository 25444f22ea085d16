#pragma once

#include "platform/window_messages.h"

#include <atomic>

namespace drovane {

// Codes of the download state message, posted to the bound state window.
namespace state {
constexpr int failed = -1;
constexpr int ended = 0;
constexpr int running = 1;
constexpr int paused = 2;
constexpr int finished = 3;
constexpr int asking_size = 4;
constexpr int copying = 5;
constexpr int fetching_list = 6;
constexpr int progress = 100;
constexpr int size_known = 101;
constexpr int deleted = 102;
constexpr int name_fetched = 103;
} // namespace state

// Codes of the download item message, posted to the main window.
namespace item_event {
constexpr int name_fetched = 1;
constexpr int finished = 2;
} // namespace item_event

constexpr unsigned state_message = wm_user;
constexpr unsigned item_message = wm_user + 1;

// Posts the library's two messages; a window handle of 0 drops them.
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
