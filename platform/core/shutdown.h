#pragma once

#include <functional>

namespace platform {

// The parts that hold a thread, a socket or a Qt object for a whole run, in
// the order a program makes them. They end in the reverse order, while the
// application object still runs, never in a static destructor after main
// returns, when Qt is gone; each part's stop bounds its own waits.
enum class LongLivedPart {
    open_files,       // the files a program opened by number and left open
    network_gate,     // the web engine's way out, made as its module loads
    speech_engine,    // the speech library's engine, made by its first call
    sounds,           // the wave files the client plays, each on a worker
    program_listener, // the listener for other programs' messages
    update_download,  // the updater's download
    downloads,        // the download library's manager and its item threads
    lesson_requests,  // the lesson address requests' workers
    text_tables,      // the text tools' tables read once per run, and their readers
};

// Has `stop` end `part` when the program's parts end; a part made more than
// once keeps a stop for each, the last made ending first. A part registers
// as it is made, in the library or function that makes it.
void end_with_program(LongLivedPart part, std::function<void()> stop);

// Takes back the stops of `part` unrun: a library loaded by name that is
// unloaded before the program ends ends its part itself as it goes.
void forget_part(LongLivedPart part);

// Runs the stops registered, by the reverse of the order above, each once.
// Every program's parts end through it when its owner goes; should a program
// have none (a test main), it runs as the application object goes.
void shut_down_parts();

// The one owner of a program's long-lived parts, made in main right after
// the application object, so that it goes first and ends them while Qt runs.
class ProgramParts {
  public:
    ProgramParts() = default;
    ~ProgramParts() { shut_down_parts(); }
    ProgramParts(const ProgramParts&) = delete;
    ProgramParts& operator=(const ProgramParts&) = delete;
};

} // namespace platform
