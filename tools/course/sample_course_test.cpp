// The sample course as the build left it in the application folder.

#include "platform/core/wave_header.h"
#include "tools/course/testing/course_test_files.h"

#include <QXmlStreamReader>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// The folder names are appended directly, so the macro must be a string literal that ends with a
// slash.
const QString app = QStringLiteral(MORIVANTA_APP_DIR);
const QString demo = app + QStringLiteral("users/demo/");
const QString packs = app + QStringLiteral("packs/");

// A wave file whose header holds what the file holds, with some sound.
bool whole_wave(const QByteArray& wave) {
    // The size is checked first because the two length fields below are read straight from the
    // buffer, without a bounds check.
    if (wave.size() <= platform::wave_header_size || !wave.startsWith("RIFF") ||
        wave.mid(8, 4) != "WAVE")
        return false;
    // The RIFF length leaves out its own tag and length field, 8 bytes in all: a file of 1000
    // bytes must say 992. The data tag is expected exactly at byte 50 with its length at 54, so a
    // wave file with its chunks laid out otherwise fails here.
    const auto riff_length = qFromLittleEndian<quint32>(wave.constData() + 4);
    const auto data_length = qFromLittleEndian<quint32>(wave.constData() + 54);
    return wave.mid(50, 4) == "data" && riff_length == wave.size() - 8 &&
           data_length == wave.size() - platform::wave_header_size;
}

TEST(SampleCourse, DemoLearnerHasBothListsNamingTheirLessons) {
    struct Material {
        const char* id;
        QStringList lessons;
    };
    const Material materials[] = {{"1001", {"100101", "100102", "100103"}},
                                  {"1002", {"100201", "100202"}}};
    for (const Material& material : materials) {
        SCOPED_TRACE(material.id);
        const QString name = QString(material.id) + ".vxmi";
        const QList<QStringList> rows = list_rows(demo + name);
        // Two rows, the class and the material, come before the lessons. This has to be an ASSERT,
        // since a shorter list would make the indexing below run out of range. Cells are read with
        // value, which gives an empty string for a missing one, so a short row fails the
        // comparison instead.
        ASSERT_EQ(rows.size(), 2 + material.lessons.size());
        EXPECT_EQ(rows[0], (QStringList{"10", "汉语入门 Beginner Chinese", "20261214"}));
        EXPECT_EQ(rows[1].value(0), material.id);
        EXPECT_EQ(rows[1].value(2), "10");
        for (qsizetype i = 0; i < material.lessons.size(); ++i) {
            EXPECT_EQ(rows[2 + i].value(0), material.lessons[i]);
            EXPECT_EQ(rows[2 + i].value(2), material.id);
            // The order counts from 1, so the lesson at index 0 must say "1".
            EXPECT_EQ(rows[2 + i].value(3), QString::number(i + 1));
        }
        EXPECT_EQ(file_bytes(packs + name), file_bytes(demo + name));
    }
}

TEST(SampleCourse, ThreeLessonsAreInstalledAndEveryLessonWaitsAsAPack) {
    for (const char* id : {"100101", "100102", "100103", "100201", "100202"}) {
        SCOPED_TRACE(id);
        // Compared in both directions: 100103 and 100202 must have a pack but no folder of their
        // own.
        const bool installed = QStringList{"100101", "100102", "100201"}.contains(id);
        EXPECT_EQ(QFileInfo(demo + id).isDir(), installed);
        const FileTree entries = pack_entries(packs + id + ".vxp");
        EXPECT_TRUE(entries.count("main.html"));
        if (installed) {
            EXPECT_EQ(entries, files_under(demo + id));
        }
    }
}

TEST(SampleCourse, EverySentenceAndWordOfAnInstalledLessonHasItsSound) {
    for (const char* id : {"100101", "100102", "100201"}) {
        const QString folder = demo + id + "/";
        // The numbers are the columns that hold the sound, counted from 0: the second in
        // sentence_list and the seventh in new_word_list. A column added before them there has to
        // be followed here.
        for (const auto& [list, column] :
             {std::pair{"sentsfile.txt", 1}, std::pair{"newwordfile.txt", 6}}) {
            const QList<QStringList> rows = list_rows(folder + "jresourcefile/" + list);
            // Without a minimum, an empty or missing list would pass, because the loop below would
            // have nothing to check.
            EXPECT_GE(rows.size(), 7) << id << list;
            for (const QStringList& row : rows) {
                SCOPED_TRACE(row.join(u' ').toStdString());
                EXPECT_TRUE(whole_wave(file_bytes(folder + row.value(column))));
            }
        }
    }
}

// A new word's card plays the word's stroke-order movie.
TEST(SampleCourse, EveryNewWordOfAnInstalledLessonHasItsMovie) {
    for (const char* id : {"100101", "100102", "100201"}) {
        const QString folder = demo + id + "/";
        // No minimum is needed here, as the sound test already asks for at least seven rows in the
        // same lists.
        for (const QStringList& row : list_rows(folder + "jresourcefile/newwordfile.txt")) {
            SCOPED_TRACE(row.join(u' ').toStdString());
            // Column 4 is the first animation name, and CWS is the signature of a zlib-compressed
            // SWF file.
            EXPECT_TRUE(file_bytes(folder + row.value(4)).startsWith("CWS"));
        }
    }
}

// Each lesson's patterns come with examples, and its exercise asks each
// kind of question with a right answer and a score.
TEST(SampleCourse, EveryInstalledLessonHasSyntaxPointsAndExercises) {
    for (const char* id : {"100101", "100102", "100201"}) {
        SCOPED_TRACE(id);
        const QString folder = demo + id + "/";
        // Reading a missing key through [] gives 0, so an element that never occurs fails the
        // checks below like a low count. Both files share this tally.
        QMap<QString, int> counts;
        QStringList types;
        for (const char* file : {"syntax.xml", "exercise.xml"}) {
            const QByteArray bytes = file_bytes(folder + file);
            QXmlStreamReader xml(bytes);
            // The loop also ends at a parse error, so hasError afterwards tells a broken file from
            // one read to its end.
            while (!xml.atEnd()) {
                if (xml.readNext() != QXmlStreamReader::StartElement)
                    continue;
                ++counts[xml.name().toString()];
                if (xml.name() == u"question") {
                    types << xml.attributes().value("type").toString();
                    EXPECT_GT(xml.attributes().value("score").toInt(), 0);
                }
                // The key has a space, which no XML element name can contain, so it cannot collide
                // with a counted element.
                if (xml.name() == u"option" && xml.attributes().value("right") == u"1")
                    ++counts["right option"];
            }
            EXPECT_FALSE(xml.hasError()) << file;
        }
        EXPECT_GE(counts["point"], 2);
        // Compares totals for the lesson, not each point: two points need four examples between
        // them.
        EXPECT_GE(counts["example"], 2 * counts["point"]);
        EXPECT_EQ(counts["explain"], counts["point"]);
        for (const char* type : {"choice", "fill", "order"})
            EXPECT_TRUE(types.contains(type)) << type;
        // The totals must match, so a choice question with no right option, or a second one
        // marked, upsets the balance. The next check does the same for the answers of fill
        // questions.
        EXPECT_EQ(counts["right option"], types.count("choice"));
        EXPECT_EQ(counts["answer"], types.count("fill"));
    }
}

} // namespace
