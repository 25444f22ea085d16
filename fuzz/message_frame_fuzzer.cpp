// The frames other programs send to a window's port: any bytes, in pieces of
// any size, give a sound frame or none, the reader never asks for more than
// one frame holds, and a frame it gives is written back as the same bytes.
// Input: one byte for the size of the pieces, then the bytes on the socket.
#include "fuzz/scratch_folder.h"
#include "platform/core/message_frame.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::size_t piece = data[0] % 16 + 1;
    const QByteArray bytes = input_bytes(data + 1, size - 1);
    constexpr std::size_t largest_frame = 2 + platform::max_frame_token + 17;
    platform::FrameReader reader;
    std::size_t taken = 0;
    while (taken < std::size_t(bytes.size()) && reader.missing() > 0) {
        require(reader.missing() <= largest_frame);
        const std::size_t count =
            std::min({piece, reader.missing(), std::size_t(bytes.size()) - taken});
        reader.add(bytes.constData() + taken, count);
        taken += count;
    }
    const auto frame = reader.frame();
    if (frame)
        require(platform::encode_frame(*frame) == bytes.left(qsizetype(taken)));
    return 0;
}
