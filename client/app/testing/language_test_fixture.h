#pragma once

#include "client/app/testing/app_test_fixture.h"

#include <QDir>
#include <QFile>

// A test in a fresh application folder whose interface shows one of the
// delivered languages, the test's parameter ("cn.ini" or "en.ini"). The
// suite's target defines MORIVANTA_RESOURCES_DIR.
class DeliveredLanguageTest : public AppFolderTest,
                              public testing::WithParamInterface<const char*> {
  protected:
    DeliveredLanguageTest() {
        const QString name = QString::fromLatin1(GetParam());
        QDir().mkpath(folder.file("language"));
        QFile::copy(QStringLiteral(MORIVANTA_RESOURCES_DIR "/language/") + name,
                    folder.file("language/" + name));
        g_curlanguageinifille = name;
    }
};
