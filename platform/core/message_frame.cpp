/*
 * Turns window messages and their results into little-endian bytes and back. FrameReader first
 * asks for the 2 length bytes, works out the full size from them, and then asks for the rest. A
 * caller repeats missing() and add() until nothing is missing, then takes frame(). A frame found
 * broken stays broken.
 */
#include "platform/core/message_frame.h"

#include <QtEndian>

namespace platform {

namespace {

constexpr std::size_t length_size = 2;
// Handle, message, wparam, lparam and the reply flag, 17 bytes in all. A frame with a 32-byte
// token is 2 + 32 + 17 = 51 bytes long.
constexpr std::size_t fixed_size = 4 + 4 + 4 + 4 + 1;

template <typename T> void append_le(QByteArray& out, T value) {
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

// Moves `at` past the value, so the order of the calls decides which field is read.
template <typename T> T take_le(const char*& at) {
    const T value = qFromLittleEndian<T>(at);
    at += sizeof(T);
    return value;
}

} // namespace

// The order written here must match the order in which frame() takes the fields. The token length
// is not checked: one above max_frame_token gives a frame that FrameReader refuses.
QByteArray encode_frame(const MessageFrame& frame) {
    QByteArray out;
    append_le(out, std::uint16_t(frame.token.size()));
    out.append(frame.token);
    append_le(out, frame.handle);
    append_le(out, frame.message);
    append_le(out, frame.wparam);
    append_le(out, frame.lparam);
    out.append(char(frame.wants_reply ? 1 : 0));
    return out;
}

QByteArray encode_reply(std::int64_t result) {
    QByteArray out;
    append_le(out, result);
    return out;
}

std::int64_t decode_reply(const char bytes[reply_size]) {
    return qFromLittleEndian<std::int64_t>(bytes);
}

std::size_t FrameReader::missing() const {
    return broken_ ? 0 : needed_ - std::size_t(bytes_.size());
}

void FrameReader::add(const char* bytes, std::size_t count) {
    // Bytes beyond the frame would belong to something else, so they break it instead of being cut
    // off.
    if (count > missing()) {
        broken_ = true;
        return;
    }
    bytes_.append(bytes, qsizetype(count));
    // True once, when the length has just arrived. Afterwards needed_ is at least 19, even for an
    // empty token.
    if (std::size_t(bytes_.size()) != length_size || needed_ != length_size)
        return;
    const auto token_size = qFromLittleEndian<std::uint16_t>(bytes_.constData());
    if (token_size > max_frame_token)
        broken_ = true;
    else
        needed_ = length_size + token_size + fixed_size;
}

std::optional<MessageFrame> FrameReader::frame() const {
    if (broken_ || std::size_t(bytes_.size()) != needed_)
        return std::nullopt;
    MessageFrame frame;
    const std::size_t token_size = needed_ - length_size - fixed_size;
    frame.token = bytes_.mid(length_size, qsizetype(token_size));
    const char* at = bytes_.constData() + length_size + token_size;
    frame.handle = take_le<std::int32_t>(at);
    frame.message = take_le<std::uint32_t>(at);
    frame.wparam = take_le<std::uint32_t>(at);
    frame.lparam = take_le<std::int32_t>(at);
    // A bad flag gives no frame although broken() stays false and missing() is 0, so callers have
    // to check the result itself.
    if (*at != 0 && *at != 1)
        return std::nullopt;
    frame.wants_reply = *at == 1;
    return frame;
}

} // namespace platform
