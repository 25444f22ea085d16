#pragma once

#include <QStringList>
#include <QTemporaryDir>

namespace testing_support {

// The user's handler of `scheme` links ("qodl" or "http", say) for the
// desktop's openers, registered in the test's own data folder: a script that
// notes each link it gets and exits with `exit_code`. The openers then run as
// where a window manager runs without a desktop environment (xdg-open's
// generic mode), with a browser that takes nothing, so that a link the
// handler refused never reaches a real one.
class FakeLinkHandler {
  public:
    explicit FakeLinkHandler(int exit_code, const QString& scheme = QStringLiteral("qodl"));
    // The links the handler got, in order.
    QStringList links() const;

  private:
    QTemporaryDir folder_;
};

} // namespace testing_support
