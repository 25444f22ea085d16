/*
 * Checks written pictures by reading them back from disk. The real skin table is built once; each
 * expected name is looked up in it, written into a temporary folder and decoded again, so a change
 * to a table entry, a look or an encoder can show up here. The folder and its contents go when the
 * test ends.
 */
#include "tools/skin/skin_writer.h"

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

struct Expected {
    const char* name;
    // As QImageReader names it, so a .jpg file is "jpeg".
    QByteArray format;
    QSize size;
    bool transparent_corner;
};

// The word game's pictures, at the sizes its board lays them out: the board
// stretches nothing, so a wrong size shows as a picture out of place.
const Expected game_pictures[] = {
    {"skin/game01/hand_1.gif", "gif", {48, 44}, true},
    {"skin/game01/hand_2.gif", "gif", {48, 44}, true},
    {"skin/game01/dtk_01.gif", "gif", {185, 62}, true},
    {"skin/game01/dtk_02.gif", "gif", {185, 62}, true},
    {"skin/game01/back.jpg", "jpeg", {555, 451}, false},
    {"skin/game01/sound.bmp", "bmp", {45, 45}, false},
    {"skin/game01/pingfen1.jpg", "jpeg", {77, 139}, false},
    {"skin/game01/pingfen2.jpg", "jpeg", {77, 139}, false},
    {"skin/game01/pingfen3.jpg", "jpeg", {77, 139}, false},
    {"skin/game01/pingfen4.jpg", "jpeg", {77, 139}, false},
    {"skin/game01/pingfen5.jpg", "jpeg", {77, 139}, false},
    {"skin/wf_nwgame_log.bmp", "bmp", {128, 49}, false},
};

TEST(SkinWriter, WritesTheGamePicturesInTheFormatOfTheirNamesAtTheirSizes) {
    QTemporaryDir folder;
    // The writer creates no folders; making the nested one also makes skin, which the last picture
    // needs.
    ASSERT_TRUE(QDir(folder.path()).mkpath("skin/game01"));
    const std::vector<SkinFile> table = skin_table();
    for (const Expected& expected : game_pictures) {
        SCOPED_TRACE(expected.name);
        const auto file = std::find_if(table.begin(), table.end(), [&](const SkinFile& f) {
            return f.name == QLatin1String(expected.name);
        });
        ASSERT_NE(file, table.end());
        const QString path = folder.filePath(expected.name);
        ASSERT_TRUE(write_skin_file(*file, path));
        QImageReader reader(path);
        // Read by content, not by the name's extension.
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), expected.format);
        const QImage image = reader.read();
        // Stops before the pixel lookup, which needs a decoded image.
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), expected.size);
        // Only the GIFs can give true here: BMP and JPEG are written from an image without alpha.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)) == 0, expected.transparent_corner);
    }
}

} // namespace
