#pragma once

#include "platform/core/window_messages.h"

#include <cstdint>

// The window messages between the downloader and the main program's main
// window; the download library's messages to the downloader are in
// download/drovane.h.

// Downloader to main window; the word parameter says what happened.
constexpr unsigned downloader_notification = wm_user + 1;
enum : unsigned {
    downloader_closing = 0,    // sent: it is closing for a reason of its own
    downloader_started = 1,    // sent: its window handle is in the long parameter
    downloader_heartbeat = 2,  // posted every 2 seconds
    downloader_installed = 3,  // sent: a lesson pack is now in the user's folder
    downloader_main_place = 4, // sent: answered with the window's place, `packed_place`
};

// A window's place on the screen in pixels, 16 bits a figure, for the
// answer of `downloader_main_place`; 0 is no place.
constexpr long packed_place(int x, int y, int width, int height) {
    const auto field = [](int value, int shift) {
        return static_cast<long>(static_cast<unsigned long>(value & 0xFFFF) << shift);
    };
    return field(x, 48) | field(y, 32) | field(width, 16) | field(height, 0);
}
struct UnpackedPlace {
    int x, y, width, height;
};
constexpr UnpackedPlace unpacked_place(long packed) {
    const auto field = [packed](int shift) {
        return static_cast<int>(
            static_cast<std::int16_t>((static_cast<unsigned long>(packed) >> shift) & 0xFFFF));
    };
    return {field(48), field(32), field(16), field(0)};
}

// Main window to downloader.
constexpr unsigned downloader_command = wm_user + 2;
enum : unsigned {
    downloader_close_list = 0,
    downloader_show_list = 1, // sent
    downloader_reload_texts = 3,
    downloader_heartbeat_answer = 4, // posted
    downloader_quit = 5,             // posted
};
