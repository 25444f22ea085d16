#include "download/messages.h"

#include <cstdint>

namespace drovane {

namespace {

void post(WindowHandle window, unsigned message, int code, int slot) {
    // -1 arrives as the unsigned 32-bit 4294967295, as on the 32-bit system.
    if (window != 0)
        post_message(window, message, static_cast<std::uint32_t>(code), slot);
}

} // namespace

void Messenger::post_state(int code, int slot) const {
    post(state_window_.load(), DROVANE_STATE_MESSAGE, code, slot);
}

void Messenger::post_item(int code, int slot) const {
    post(main_window_, DROVANE_ITEM_MESSAGE, code, slot);
}

} // namespace drovane
