#pragma once

// The project's Mandarin voice, reached as the client reaches it: the speech
// library of the application folder, loaded at run time, whose wave export
// writes a text's sound into a file.

#include <QLibrary>
#include <QString>

namespace course {

class VoiceExport {
  public:
    // Makes the application folder the current folder, where the library
    // finds its voices and lexicon.
    explicit VoiceExport(const QString& app_folder);
    // Empty when the library and a voice are there, else what is missing.
    QString problem() const { return problem_; }
    // Writes the sound of `text` to the absolute path `wave`; true when the
    // file holds sound.
    bool say(const QString& wave, const QString& text);

  private:
    QLibrary library_;
    QString problem_;
    using Convert = int (*)(const char16_t*, const char16_t*);
    Convert convert_ = nullptr;
};

} // namespace course
