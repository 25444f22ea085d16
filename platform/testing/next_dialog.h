#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

namespace testing_support {

// Answers the next modal dialog of class D while it lives, for a test of a
// call that runs the dialog's own modal loop: once `ready` finds the dialog
// showing what the test waits for, `answer` closes it (rejects it unless
// told otherwise). A modal dialog still open after `limit_ms` is rejected
// anyway, so that the call returns and the test fails instead of hanging.
template <class D> class NextDialog {
  public:
    explicit NextDialog(
        std::function<bool(D&)> ready, std::function<void(D&)> answer = [](D& d) { d.reject(); },
        int limit_ms = 30000)
        : ready_(std::move(ready)), answer_(std::move(answer)), limit_ms_(limit_ms) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        clock_.start();
        timer_.start(10);
    }

    // Whether a dialog of class D was ready and answered.
    bool answered() const { return answered_; }

  private:
    void look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (D* dialog = qobject_cast<D*>(modal); dialog && dialog->isVisible() && ready_(*dialog)) {
            timer_.stop();
            answered_ = true;
            answer_(*dialog);
        } else if (clock_.hasExpired(limit_ms_)) {
            timer_.stop();
            if (auto* stuck = qobject_cast<QDialog*>(modal))
                stuck->reject();
        }
    }

    std::function<bool(D&)> ready_;
    std::function<void(D&)> answer_;
    const int limit_ms_;
    QElapsedTimer clock_;
    QTimer timer_;
    bool answered_ = false;
};

} // namespace testing_support
