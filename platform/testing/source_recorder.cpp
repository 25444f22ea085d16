// Records a source of a sound server into a file until its standard input
// ends, each piece after a `RecordedPiece` that says when it came: the
// outside recorder of `OutsideRecorder`.
//
//   source_recorder <server address> <source> <file>

#include "platform/testing/outside_recorder.h"
#include "platform/testing/source_stream.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool write_all(int file, const char* data, std::size_t bytes) {
    while (bytes > 0) {
        const ssize_t written = ::write(file, data, bytes);
        if (written < 0)
            return false;
        data += written;
        bytes -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: source_recorder <server address> <source> <file>\n");
        return 2;
    }
    const int file = ::open(argv[3], O_WRONLY | O_CLOEXEC);
    if (file < 0) {
        std::perror(argv[3]);
        return 1;
    }
    bool written = true;
    {
        const testing_support::SourceStream stream(
            argv[1], argv[2],
            [&](const char* data, std::size_t bytes,
                testing_support::SourceStream::Clock::time_point came) {
                const testing_support::RecordedPiece piece{
                    std::chrono::duration_cast<std::chrono::nanoseconds>(came.time_since_epoch())
                        .count(),
                    static_cast<std::int64_t>(bytes)};
                written = written &&
                          write_all(file, reinterpret_cast<const char*>(&piece), sizeof piece) &&
                          write_all(file, data, bytes);
            });
        // Until the side that reads the file ends, or ends this program's input.
        char byte = 0;
        while (::read(STDIN_FILENO, &byte, 1) > 0) {
        }
    }
    ::close(file);
    return written ? 0 : 1;
}
