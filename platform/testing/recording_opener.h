#pragma once

#include <QList>
#include <QUrl>
#include <functional>

namespace testing_support {

// Records what the desktop is asked to open instead of opening it; installed
// for its lifetime.
class RecordingOpener {
  public:
    RecordingOpener();
    ~RecordingOpener();
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;
    const QList<QUrl>& opened() const { return opened_; }
    void clear() { opened_.clear(); }

  private:
    QList<QUrl> opened_;
    std::function<bool(const QUrl&)> previous_;
};

} // namespace testing_support
