#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace testing_support {

// Records what the desktop is asked to open instead of opening it, for every
// scheme the tests hand over; installed for its lifetime.
class RecordingOpener : public QObject {
    Q_OBJECT
  public:
    RecordingOpener();
    ~RecordingOpener() override;
    const QList<QUrl>& opened() const { return opened_; }
    void clear() { opened_.clear(); }

  private slots:
    void open(const QUrl& url) { opened_ << url; }

  private:
    QList<QUrl> opened_;
};

} // namespace testing_support
