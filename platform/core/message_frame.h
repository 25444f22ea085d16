#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <optional>

// A window message between programs as it travels on a local socket: a
// 16-bit token length, the token, then the handle, the message, the word and
// long parameters and whether the sender waits for the result, all
// little-endian. The answer to a message that waits is the handler's result
// as a 64-bit number.

namespace platform {

struct MessageFrame {
    QByteArray token;
    std::int32_t handle = 0;
    std::uint32_t message = 0;
    std::uint32_t wparam = 0;
    std::int32_t lparam = 0;
    bool wants_reply = false;
};

// Tokens are short; a longer length can only come from a broken peer.
constexpr int max_frame_token = 64;
constexpr std::size_t reply_size = 8;

QByteArray encode_frame(const MessageFrame& frame);
QByteArray encode_reply(std::int64_t result);
std::int64_t decode_reply(const char bytes[reply_size]);

// Gathers one frame from bytes that arrive in pieces. The caller reads at
// most missing() bytes at a time, so it never takes more than the frame.
class FrameReader {
  public:
    // How many more bytes the frame needs; 0 once it is complete or broken.
    std::size_t missing() const;
    void add(const char* bytes, std::size_t count);
    bool broken() const { return broken_; }
    // The frame, once complete and sound.
    std::optional<MessageFrame> frame() const;

  private:
    QByteArray bytes_;
    std::size_t needed_ = 2;
    bool broken_ = false;
};

} // namespace platform
