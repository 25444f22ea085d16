#pragma once

#include <QByteArray>
#include <QTemporaryDir>

namespace testing_support {

// A sound server's socket that takes every connection and never answers:
// the kernel accepts, nobody reads. `address()` is what PULSE_SERVER takes.
class DeafSoundServer {
  public:
    DeafSoundServer();
    ~DeafSoundServer();
    DeafSoundServer(const DeafSoundServer&) = delete;
    DeafSoundServer& operator=(const DeafSoundServer&) = delete;

    bool listening() const { return listening_; }
    const QByteArray& address() const { return address_; }

  private:
    QTemporaryDir folder_;
    int socket_;
    bool listening_ = false;
    QByteArray address_;
};

} // namespace testing_support
