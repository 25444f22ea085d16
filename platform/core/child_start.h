#pragma once

#include <QString>
#include <QStringList>

class QProcess;

// A program started here gets the learner's environment
// (`learner_environment`) and, of this process's descriptors, only the
// standard three: the web engine makes its sockets, pipes and shared memory
// without close-on-exec, and a program holding them would keep the engine's
// helper processes alive after this program ended. Nothing is looked up
// through PATH: the program is named by its full path.

namespace platform {

// What a program started detached reads and writes.
struct ChildChannels {
    // Becomes its standard input; -1 leaves it this process's.
    int input = -1;
    // Its standard output and error go nowhere rather than to this process's.
    bool discard_output = false;
};

// Starts `program` in `directory` with `arguments`, none parsed by a shell,
// in a session of its own that this process neither waits for nor ends:
// adopted by the system at once, it is never left a zombie and may outlive
// this process. True once the program runs; false when it could not be
// started (a relative path, a missing or unrunnable program, a missing
// folder).
bool start_detached(const QString& program, const QStringList& arguments, const QString& directory,
                    const ChildChannels& channels = {});

// QProcess::start for `process`, whose program, arguments and channels are
// set, giving the program what start_detached gives. A program that cannot
// be run ends at once with status 127.
void start_attached(QProcess& process);

} // namespace platform
