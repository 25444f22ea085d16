#pragma once

// A recording stream of a sound server's source ("speaker.monitor",
// "microphone"): one channel of 16 bits at 44100 Hz, in pieces of 5 ms, each
// handed to `take` with the time it came, on the server's client library's
// loop thread. It asks the server for no latency, since a monitor passes such
// a wish on to its sink, which would then play every other stream with less
// delay than it has alone. It records until it ends.

#include <QByteArray>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

namespace testing_support {

class SourceStream {
  public:
    using Clock = std::chrono::steady_clock;
    using Take = std::function<void(const char* data, std::size_t bytes, Clock::time_point came)>;

    static constexpr int rate = 44100;

    // `server` is the server's address ("unix:/path"). Connected once this
    // returns, or failed: then nothing is ever taken.
    SourceStream(const QByteArray& server, const char* source, Take take);
    ~SourceStream();
    SourceStream(const SourceStream&) = delete;
    SourceStream& operator=(const SourceStream&) = delete;

  private:
    struct Connection;
    Take take_;
    std::unique_ptr<Connection> connection_;
};

} // namespace testing_support
