#pragma once

#include <QString>

// The application object: the client's start-up. A runtime error in a step of
// `open` stops the start-up there (the caller reports it and ends).
class morivanta_application {
  public:
    // `program_folder` is the folder of the program's own file, where its
    // settings, data and companion programs lie.
    explicit morivanta_application(QString program_folder);

    void create();
    // False, after a message box that says so, when the current folder is
    // not the program's folder with its settings file: the caller ends, and
    // nothing was written.
    bool open(const QString& commandline);
    void destroy();

  private:
    QString program_folder_;
};
