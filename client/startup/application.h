#pragma once

#include <QString>

// The application object: the client's start-up. A runtime error in a step of
// `open` stops the start-up there (the caller reports it and ends).
class morivanta_application {
  public:
    void create();
    // False, after a message box that says so, when the current folder is
    // not the application folder: the caller ends, and nothing was written.
    bool open(const QString& commandline);
    void destroy();
};
