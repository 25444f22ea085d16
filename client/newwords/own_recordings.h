#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

// Where the learner's own recordings of a lesson's new words live: the
// folder "_self_newword" of the lesson folder, named word by word in the
// lesson's "_self_newword.ini" (section "SELFSOUNDFILE", the word id as the
// key, the file name inside the lesson folder as the value). A word gets its
// name the first time the book opens at it, before anything is recorded.
class own_recordings {
  public:
    using Clock = std::function<QDateTime()>;

    // The clock gives the new names' stamp: the local time unless a test
    // gives its own.
    explicit own_recordings(Clock clock = {});

    // The path of the word's recording in `lessondir` (ending in "/"),
    // whether or not it has been recorded. A name from the index is taken
    // only when it is "_self_newword/<name>.wav" (either slash) and stays
    // inside the lesson folder; otherwise, and for a word without one, a new
    // name is made and written into the index. Empty only when the lesson
    // folder holds no place for it.
    QString recording_of(const QString& lessondir, const QString& wordid);

    // New names made so far; each new name carries it after the stamp.
    long m_count = 0;

  private:
    QString new_name(const QString& lessondir);

    const Clock m_clock;
};
