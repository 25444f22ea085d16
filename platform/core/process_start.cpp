#include "platform/core/process_start.h"

#include "platform/core/child_start.h"

#include <fcntl.h>
#include <unistd.h>

bool start_program(const QString& program, const QStringList& arguments, const QString& directory) {
    return platform::start_detached(program, arguments, directory);
}

// The input waits, complete and already closed, in a pipe that becomes the
// program's standard input, so the program can be started detached: it is
// neither killed nor left a zombie when the starting program ends first, and
// nothing has to be written to it later. The input must fit the pipe's
// buffer (64 KiB), which a password and a token do with room to spare.
bool start_program_with_input(const QString& program, const QStringList& arguments,
                              const QString& directory, const QByteArray& private_input) {
    int pipe_ends[2];
    if (pipe2(pipe_ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    const ssize_t written =
        write(pipe_ends[1], private_input.constData(), std::size_t(private_input.size()));
    close(pipe_ends[1]);
    // The program reads its input blocking, as any program's.
    const bool started =
        written == private_input.size() && fcntl(pipe_ends[0], F_SETFL, 0) == 0 &&
        platform::start_detached(program, arguments, directory, {.input = pipe_ends[0]});
    close(pipe_ends[0]);
    return started;
}
