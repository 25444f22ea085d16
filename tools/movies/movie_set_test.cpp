/*
 * Checks the index texts, the word cutting and the stroke reader on small literals, then goes
 * through the application folder that the build filled. That last test takes archive and index
 * names from the settings file, unpacks the movie a row names and compares its frame count with
 * what stroke_movie_frames gives for the strokes in the data folder. read_all and stroke_count
 * turn a file that cannot be read into an empty array or a zero, so a lost file appears as a
 * failed expectation.
 */
#include "platform/core/archive.h"
#include "platform/core/data_table.h"
#include "platform/core/profile.h"
#include "platform/widgets/movie_format.h"
#include "tools/movies/character_strokes.h"
#include "tools/movies/movie_set.h"
#include "tools/movies/stroke_movie.h"
#include "tools/movies/word_cutting.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray read_all(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(MovieSet, TheStrokeIndexNamesEachCharactersEntryInPlainLetters) {
    // The entry name is the code point in lower-case hexadecimal, 你 being U+4F60, and rows count
    // from 1.
    EXPECT_EQ(movies::stroke_index({QStringLiteral("你"), QStringLiteral("好")}),
              QStringLiteral("1\t你\tu4f60.swf\n2\t好\tu597d.swf\n"));
}

TEST(MovieSet, TheWordIndexLeadsEveryCharacterToTheFirstWordStartingWithItElseHoldingIt) {
    // Character rows follow the word rows and reuse a word's number. 你 starts word 1 and gets 1; 们
    // starts no word and gets 3, the word holding it; 好 gets no further row because it is a word
    // already.
    EXPECT_EQ(
        movies::word_index({QStringLiteral("你好"), QStringLiteral("好"), QStringLiteral("你们")}),
        QStringLiteral("1\t你好\n2\t好\n3\t你们\n1\t你\n3\t们\n"));
    // 日 is held by word 1 but starts word 2, and starting wins, so its row says 2.
    EXPECT_EQ(movies::word_index({QStringLiteral("生日"), QStringLiteral("日常")}),
              QStringLiteral("1\t生日\n2\t日常\n1\t生\n2\t日\n2\t常\n"));
}

TEST(MovieSet, TextIsCutIntoTheLongestWordsTheLexiconHoldsElseSingleCharacters) {
    const QSet<QString> words{QStringLiteral("日常"), QStringLiteral("汉语"),
                              QStringLiteral("老师")};
    // Brackets, exclamation mark, space and x end a run and are dropped. No word starts at 王, so
    // it stands alone and 老师 is found from the next place. 𠀀 takes two UTF-16 units yet must come
    // out as one character.
    EXPECT_EQ(movies::cut_into_words(QStringLiteral("日常汉语（一）王老师好! 𠀀x"), words),
              (QStringList{"日常", "汉语", "一", "王", "老师", "好", "𠀀"}));
    EXPECT_EQ(movies::cut_into_words(QStringLiteral("Hello, 123"), words), QStringList());
}

TEST(MovieSet, TheLexiconsWordsAreTheTextsBeforeEachLinesTab) {
    const QString lexicon = QStringLiteral("\uFEFF# header\t\r\n日常\tri4 chang2\r\n𠀀\tqiu1\r\n");
    // Views the string's units as raw bytes, two for each unit, which is UTF-16LE on a
    // little-endian machine.
    const QByteArray bytes(reinterpret_cast<const char*>(lexicon.utf16()), lexicon.size() * 2);
    const QSet<QString> words = movies::lexicon_words(bytes);
    EXPECT_TRUE(words.contains(QStringLiteral("日常")));
    EXPECT_TRUE(words.contains(QStringLiteral("𠀀")));
    EXPECT_FALSE(words.contains(QStringLiteral("ri4 chang2")));
}

TEST(MovieSet, StrokeDataOutsideThePackagesPathSyntaxIsRefused) {
    const char* const good =
        R"({"strokes": ["M 0 0 L 10 0 C 10 5 5 10 0 10 Z"], "medians": [[[0, 0], [10, 0]]]})";
    const std::optional<std::vector<movies::Stroke>> strokes = movies::read_character_strokes(good);
    // The optional is dereferenced right below, so the test has to stop here when it is empty.
    ASSERT_TRUE(strokes);
    // A line, the cubic as two quadratic curves, and the closing edge.
    EXPECT_EQ(strokes->at(0).outline.edges.size(), 4u);
    // In turn: an unsupported command, a path that does not begin with a move, a line without its
    // second coordinate, a stroke without a median, and text that is not JSON.
    for (const char* bad : {R"({"strokes": ["M 0 0 A 1 1"], "medians": [[[0, 0]]]})",
                            R"({"strokes": ["L 1 1"], "medians": [[[0, 0]]]})",
                            R"({"strokes": ["M 0 0 L 1"], "medians": [[[0, 0]]]})",
                            R"({"strokes": ["M 0 0 L 1 1"], "medians": []})", "not json"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(movies::read_character_strokes(bad));
    }
}

// The number of strokes of `text` in the stroke data; 0 when a character has
// none there.
int stroke_count(const QString& text) {
    int strokes = 0;
    // Walks code points, not UTF-16 units, so a character outside the basic plane still asks for
    // one file.
    for (const char32_t code : text.toUcs4()) {
        const auto read = movies::read_character_strokes(read_all(QStringLiteral(STROKE_DATA_DIR) +
                                                                  QString::fromUcs4(&code, 1) +
                                                                  QStringLiteral(".json")));
        if (!read)
            return 0;
        strokes += int(read->size());
    }
    return strokes;
}

// The application folder's animations, as the build made them: every row of
// both indexes leads to a movie of its archive that draws the row's text, as
// its length in frames shows, and every new word of the sample lessons has
// its characters' stroke order.
TEST(MovieSet, TheBuildsIndexesLeadToMoviesOfTheirTextsInTheirArchives) {
    const QString app = QStringLiteral(MORIVANTA_APP_DIR);
    const QString settings = app + QStringLiteral("Morivanta.ini");
    const auto setting = [&](const char* key) {
        return app + QStringLiteral("Resource/dictionary/") +
               read_profile_string(settings, QStringLiteral("Resource"), QLatin1String(key),
                                   QString());
    };
    QTemporaryDir scratch;
    // The frames of the entry's movie; -1 when it is missing or broken.
    const auto frames = [&](const QString& archive, const QString& entry) {
        const QString file = scratch.filePath(entry);
        if (extract_archive_entry(archive, entry, file) != 1)
            return -1;
        const auto movie = platform::parse_movie(read_all(file));
        return movie ? movie->frame_count : -1;
    };

    platform::DataTable strokes(
        {QStringLiteral("id"), QStringLiteral("chinese"), QStringLiteral("swf")});
    EXPECT_GT(strokes.import_text(QString::fromUtf8(read_all(setting("writezkfile")))), 0);
    for (const QString& character :
         {QStringLiteral("你"), QStringLiteral("好"), QStringLiteral("汉")}) {
        SCOPED_TRACE(character.toStdString());
        // The search covers row 1 to the last row, and a result above 0 means that the character
        // was found.
        const long row = strokes.find(
            [&](const platform::DataTable::Row& cells) { return cells[1] == character; }, 1,
            strokes.row_count());
        ASSERT_GT(row, 0);
        // Seven strokes, for example, make 1 + 7 * 6 + 12 = 55 frames.
        EXPECT_EQ(frames(setting("writefile"), strokes.text(row, QStringLiteral("swf"))),
                  movies::stroke_movie_frames(stroke_count(character)));
    }

    platform::DataTable words({QStringLiteral("id"), QStringLiteral("chinese")});
    // With an empty table the loop further down would check nothing and pass, so a positive result
    // is demanded first.
    EXPECT_GT(words.import_text(QString::fromUtf8(read_all(setting("moviezkfile")))), 0);
    // A character's row leads to the movie of the first word holding it.
    QMap<QString, QString> word_of_id;
    for (long row = 1; row <= words.row_count(); ++row) {
        const QString id = words.text(row, QStringLiteral("id"));
        // The first row of an id wins. Word rows come before character rows, so with "1 你好" and
        // later "1 你" the id stands for the whole word, whose strokes the movie draws.
        if (!word_of_id.contains(id))
            word_of_id[id] = words.text(row, QStringLiteral("chinese"));
    }
    for (auto word = word_of_id.cbegin(); word != word_of_id.cend(); ++word)
        EXPECT_EQ(frames(setting("Moviefile"), word.key() + QStringLiteral(".swf")),
                  movies::stroke_movie_frames(stroke_count(word.value())))
            << word.value().toStdString();

    EXPECT_TRUE(
        platform::parse_movie(read_all(app + QStringLiteral("Resource/help/stdy_flash.swf"))));
}

} // namespace
