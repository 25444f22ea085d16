#pragma once

#include <functional>
#include <memory>

class DownloadLibrary;

// A repeating timer: `tick` runs every `interval_ms` milliseconds from
// start() until the clock is destroyed.
class TickClock {
  public:
    virtual ~TickClock() = default;
    virtual void start(int interval_ms, std::function<void()> tick) = 0;
};

// What the downloader's windows reach outside themselves. The program uses
// Drovane, Qt timers and the end of the process; tests put in their own.
struct DownloaderServices {
    std::function<DownloadLibrary&()> library;
    std::function<std::unique_ptr<TickClock>()> new_clock;
    // Ends the program as soon as its event loop runs; the windows still open
    // end with it.
    std::function<void()> end_program;
};

DownloaderServices& downloader_services();

// The download library of the services in place.
inline DownloadLibrary& download_library() {
    return downloader_services().library();
}
