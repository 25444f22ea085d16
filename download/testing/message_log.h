#pragma once

#include "platform/core/window_messages.h"

#include <QObject>
#include <cstdint>
#include <functional>
#include <vector>

namespace drovane_testing {

struct PostedMessage {
    unsigned message;
    std::uintptr_t wparam;
    std::intptr_t lparam;
};

// A window that keeps every message posted to it.
class MessageLog {
  public:
    MessageLog();
    WindowHandle handle() const { return port_->handle(); }
    const std::vector<PostedMessage>& messages() const { return messages_; }
    // The codes of `message` for one slot, in order; -1 read back as -1.
    std::vector<int> codes(unsigned message, int slot) const;

  private:
    QObject window_;
    platform::WindowPort* port_;
    std::vector<PostedMessage> messages_;
};

// Runs the event loop until `done` holds; false when it did not within a
// guard time that only a broken download reaches.
bool wait_until(const std::function<bool()>& done);

} // namespace drovane_testing
