/*
 * Puts a recording function in as the desktop opener, holds the one it replaced, and restores that
 * on destruction.
 */
#include "platform/testing/recording_opener.h"

#include "platform/widgets/shell.h"

namespace testing_support {

RecordingOpener::RecordingOpener()
    : previous_(platform::set_desktop_opener([this](const QUrl& url) {
          opened_ << url;
          return true;
      })) {}

RecordingOpener::~RecordingOpener() {
    platform::set_desktop_opener(std::move(previous_));
}

} // namespace testing_support
