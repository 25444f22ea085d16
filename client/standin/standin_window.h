#pragma once

#include "platform/window.h"

#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

// A stand-in for a window the client does not have yet: it records each
// call it is asked, one line a call, and shows the last one, so that
// the windows calling it can be tried and tested now.
class standin_window : public platform::Window {
  public:
    explicit standin_window(const QString& name) : label_(new QLabel(this)) {
        setObjectName(name);
        setWindowTitle(name);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(label_, 0, Qt::AlignCenter);
        resize(360, 200);
    }

    QStringList m_calls;

  protected:
    void record(const QString& call) {
        m_calls << call;
        label_->setText(objectName() + u'\n' + call);
    }

  private:
    QLabel* const label_;
};
