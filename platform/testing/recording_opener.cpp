#include "platform/testing/recording_opener.h"

#include <QDesktopServices>

namespace testing_support {

namespace {

const char* const recorded_schemes[] = {"http", "https", "mailto",     "file", "ftp",
                                        "smb",  "data",  "javascript", "qodl"};

} // namespace

RecordingOpener::RecordingOpener() {
    for (const char* scheme : recorded_schemes)
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
}

RecordingOpener::~RecordingOpener() {
    for (const char* scheme : recorded_schemes)
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

} // namespace testing_support
