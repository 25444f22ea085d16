#pragma once

#include <QString>
#include <optional>

// The morivanta program from the start of its application object to its
// end: the start-up, the message loop while windows are open, and the end
// of its long-lived parts. Its result is the program's exit status.
// The client's files and companion programs lie in the program's own folder;
// a test's probe, built apart from them, names its application folder in
// `application_folder`.
int run_morivanta(int argc, char** argv,
                  const std::optional<QString>& application_folder = std::nullopt);
