#pragma once

#include <QString>

// The application object: the client's start-up. A runtime error in a step of
// `open` stops the start-up there (the caller reports it and ends).
class morivanta_application {
  public:
    void create();
    void open(const QString& commandline);
    void destroy();
};
