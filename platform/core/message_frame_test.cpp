/*
 * Checks that frames and replies survive being encoded and decoded, and that damaged frames give
 * nothing. read_bytes plays the receiving side: it feeds a FrameReader in pieces of a chosen size
 * and, as the reader requires, offers no more than missing() at a time.
 */
#include "platform/core/message_frame.h"

#include <gtest/gtest.h>

namespace {

using platform::FrameReader;
using platform::MessageFrame;

FrameReader read_bytes(const QByteArray& bytes, int piece) {
    FrameReader reader;
    qsizetype at = 0;
    // Ends when the bytes run out or the reader wants no more, which is also the case once the
    // frame is broken.
    while (at < bytes.size() && reader.missing() > 0) {
        // The smallest of three limits. With a piece of 1000 and a 51-byte frame, the first round
        // gives 2 bytes and the second the other 49.
        const auto count = std::min<std::size_t>(
            {std::size_t(piece), reader.missing(), std::size_t(bytes.size() - at)});
        reader.add(bytes.constData() + at, count);
        at += qsizetype(count);
    }
    return reader;
}

TEST(MessageFrame, AFrameReadInPiecesOfAnySizeIsTheFrameThatWasWritten) {
    // The values reach the edges of their types: wparam has all bits set and lparam is negative,
    // so a wrong sign or width would show up.
    const MessageFrame written{
        "0123456789abcdef0123456789abcdef", 0x7ffffe01, 1026, 0xffffffff, -2, true};
    // A piece of 1 splits even the two length bytes.
    for (const int piece : {1, 3, 1000}) {
        SCOPED_TRACE(piece);
        const FrameReader reader = read_bytes(platform::encode_frame(written), piece);
        ASSERT_EQ(reader.missing(), 0u);
        const auto frame = reader.frame();
        ASSERT_TRUE(frame.has_value());
        EXPECT_EQ(frame->token, written.token);
        EXPECT_EQ(frame->handle, written.handle);
        EXPECT_EQ(frame->message, written.message);
        EXPECT_EQ(frame->wparam, written.wparam);
        EXPECT_EQ(frame->lparam, written.lparam);
        EXPECT_EQ(frame->wants_reply, written.wants_reply);
    }
}

TEST(MessageFrame, BrokenFramesGiveNoFrame) {
    QByteArray bad_flag = platform::encode_frame({"t", 1, 2, 3, 4, false});
    // The flag is the last byte of a frame, so this damages nothing else.
    bad_flag.back() = 2;
    // The first length is 0x41, or 65, one more than the longest token allowed. The last case
    // drops one byte of 20, so its reader is still waiting and not broken.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"token longer than any token", QByteArray("\x41\x00", 2) + QByteArray(200, 'x')},
        {"largest length", QByteArray("\xff\xff", 2) + QByteArray(200, 'x')},
        {"reply flag neither 0 nor 1", bad_flag},
        {"cut short", platform::encode_frame({"t", 1, 2, 3, 4, false}).chopped(1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(read_bytes(c.bytes, 7).frame().has_value());
    }
}

TEST(MessageFrame, RepliesCarryNegativeAndLargeResults) {
    // INT64_MAX would be cut short if a reply carried 32 bits.
    for (const std::int64_t result : {std::int64_t(0), std::int64_t(-1), INT64_MAX}) {
        const QByteArray bytes = platform::encode_reply(result);
        ASSERT_EQ(std::size_t(bytes.size()), platform::reply_size);
        EXPECT_EQ(platform::decode_reply(bytes.constData()), result);
    }
}

} // namespace
