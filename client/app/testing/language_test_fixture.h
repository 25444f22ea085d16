#pragma once

#include "client/app/testing/app_test_fixture.h"
#include "platform/widgets/static_text.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <gtest/gtest.h>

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

// Whether `text` drawn in `font` with `flags` stays inside a place of `size`.
inline void expect_fits(const QString& what, const QFont& font, QSize size, const QString& text,
                        int flags) {
    SCOPED_TRACE((what + u' ' + text).toStdString());
    ASSERT_FALSE(text.isEmpty());
    const QRect drawn = QFontMetrics(font).boundingRect(QRect(QPoint(), size), flags, text);
    EXPECT_LE(drawn.width(), size.width()) << font.pointSizeF() << " points";
    EXPECT_LE(drawn.height(), size.height()) << font.pointSizeF() << " points";
}

// Whether a static text's text stays inside it on one line.
inline void expect_fits(const platform::StaticText& text) {
    expect_fits(text.objectName(), text.font(), text.size(), text.text(), Qt::TextSingleLine);
}
