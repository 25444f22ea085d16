#pragma once

#include <QString>

namespace testing_support {

// Places `program` with the libraries of the build's application folder in
// `folder` (hard links where the file system allows, copies elsewhere), so
// that the program started from there runs in its own folder, as installed;
// the path of the program placed. A test program finds the libraries there
// only with "$ORIGIN" in its run path.
QString install_program(const QString& program, const QString& folder);

} // namespace testing_support
