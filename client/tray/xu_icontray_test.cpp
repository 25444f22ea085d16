/*
 * Checks how icon names are split, which picture each kind of name yields, how tips are cut, and
 * that the tray class stays inert without a notification area. The picture test writes a real icon
 * group to a scratch folder and tells images apart by their sizes.
 */
#include "client/tray/xu_icontray.h"
#include "platform/testing/test_support.h"
#include "tools/skin/icon_writer.h"

#include <QGuiApplication>
#include <QSystemTrayIcon>
#include <gtest/gtest.h>

// GoogleTest finds this by the argument's type and uses it to print a source when a comparison
// fails. It has to stay in the struct's own namespace, the global one, for that lookup to work.
void PrintTo(const tray_icon_source& source, std::ostream* out) {
    *out << source.file.toStdString();
    if (source.index)
        *out << " #" << *source.index;
}

namespace {

TEST(TrayIconNames, IconFilesByTheirEndingOthersByTheTextAfterAComma) {
    const struct {
        const char* name;
        tray_icon_source source;
    } cases[] = {
        {"/app/open.ico", {"/app/open.ico", std::nullopt}},
        {"/app/OPEN.ICO", {"/app/OPEN.ICO", std::nullopt}},
        {"/app/busy.Cur", {"/app/busy.Cur", std::nullopt}},
        {"/app/walk.ani", {"/app/walk.ani", std::nullopt}},
        {"/app/a,2.ico", {"/app/a,2.ico", std::nullopt}},
        {"/app/morivanta,2", {"/app/morivanta", 2}},
        {"/app/morivanta,b", {"/app/morivanta", 0}},
        {"/app/morivanta,1,2", {"/app/morivanta", 0}},
        {"/app/morivanta", {"/app/morivanta", 0}},
        {"", {"", std::nullopt}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(icon_source_of(QString::fromUtf8(c.name)), c.source) << c.name;
}

TEST(TrayIconNames, ANameWithoutAnImageGivesTheProgramsOwnIcon) {
    testing_support::ScratchFolder folder;
    // One size per image: a result of 16, 32 or 24 pixels shows whether the first, the second or
    // the program's own icon was used.
    QImage small(16, 16, QImage::Format_ARGB32), large(32, 32, QImage::Format_ARGB32);
    small.fill(Qt::red);
    large.fill(Qt::blue);
    const QString file = folder.file("pair.ico");
    ASSERT_TRUE(write_icon_group({small, large}, file));
    QImage own(24, 24, QImage::Format_ARGB32);
    own.fill(Qt::green);
    // The window icon belongs to the whole application, so it is put back at the end for the tests
    // that follow.
    const QIcon before = QGuiApplication::windowIcon();
    QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(own)));
    const QList<QSize> own_sizes{{24, 24}};

    EXPECT_EQ(ufp_get_hicon(file).availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
    EXPECT_EQ(ufp_get_hicon(file + ",1").availableSizes(), QList<QSize>{QSize(32, 32)});
    EXPECT_EQ(ufp_get_hicon(file + ",x").availableSizes(), QList<QSize>{QSize(16, 16)});
    // The group has images 0 and 1 only, so ",2" and ",-1" name none, just like an empty name or a
    // missing file.
    for (const QString& none : {QString(), file + ",2", folder.file("missing.ico"),
                                folder.file("missing,0"), file + ",-1"})
        EXPECT_EQ(ufp_get_hicon(none).availableSizes(), own_sizes) << none.toStdString();
    QGuiApplication::setWindowIcon(before);
}

// The character "中" takes 3 bytes: after 60 letters it ends at byte 63 and stays, after 61 it
// would end at 64 and is dropped whole. The emoji takes 4 bytes and so fits after 59 letters but
// not after 60.
TEST(TrayTip, KeepsAtMost63BytesAndNeverHalfACharacter) {
    const QString ascii63(63, u'a');
    const struct {
        QString tip;
        QString kept;
    } cases[] = {
        {QStringLiteral("Morivanta. "), QStringLiteral("Morivanta. ")},
        {ascii63, ascii63},
        {ascii63 + u'b', ascii63},
        {QString(60, u'a') + QStringLiteral("中"), QString(60, u'a') + QStringLiteral("中")},
        {QString(61, u'a') + QStringLiteral("中"), QString(61, u'a')},
        {QString(60, u'a') + QStringLiteral("😀"), QString(60, u'a')},
        {QString(59, u'a') + QStringLiteral("😀"), QString(59, u'a') + QStringLiteral("😀")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tray_tip(c.tip), c.kept) << c.tip.toStdString();
}

TEST(TrayIcon, WithoutANotificationAreaNothingIsShown) {
    // Stops the test on a desktop that has a tray, where the calls below would put up a real icon.
    ASSERT_FALSE(platform::tray_available());
    xu_icontray tray;
    EXPECT_FALSE(tray.trayexists());
    tray.add_icon(QString(), QStringLiteral("Morivanta. "), 1);
    tray.modify_icon(QString());
    tray.modify_tip(QStringLiteral("tip"));
    EXPECT_EQ(tray.findChild<QSystemTrayIcon*>(), nullptr);
    tray.del_icon();
}

} // namespace
