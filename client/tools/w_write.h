#pragma once

#include "platform/window.h"

// The writing pad window, for now the least window that the study page's
// small tools open over the study window, until the pad itself is built.
class w_write : public platform::Window {
  public:
    explicit w_write(QWidget* parent = nullptr) : platform::Window(parent) {
        setObjectName(QStringLiteral("w_write"));
    }
};
