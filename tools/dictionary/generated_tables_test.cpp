#include <QFile>
#include <QHash>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

const QString dictionary_folder = QStringLiteral(MORIVANTA_APP_DIR "/Resource/dictionary/");

// The first line of each word in a generated table of tab-separated fields,
// the word first.
QHash<QString, QStringList> first_lines(const QString& name) {
    QFile file(dictionary_folder + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    QHash<QString, QStringList> lines;
    while (!file.atEnd()) {
        const QStringList fields = QString::fromUtf8(file.readLine()).chopped(1).split(u'\t');
        if (!lines.contains(fields.front()))
            lines.insert(fields.front(), fields);
    }
    return lines;
}

// The dictionary's first row and meaning of frequent words is the sense a
// learner most often means by them.
TEST(GeneratedDictionary, FrequentWordsStartWithTheirEverydaySense) {
    const QHash<QString, QStringList> first = first_lines(QStringLiteral("maindic_English.txt"));
    const struct {
        const char* word;
        const char* pinyin;
        const char* first_meaning;
    } cases[] = {
        {"或", "huo4", "or"},
        {"本", "ben3", "classifier for books, periodicals, files etc"},
        {"一般", "yi1 ban1", "general"},
        {"应", "ying1", "should"},
        {"一次", "yi1 ci4", "once"},
        {"机构", "ji1 gou4", "organization"},
        {"既", "ji4", "since"},
        {"百科", "bai3 ke1", "encyclopedic"},
        {"钱", "qian2", "money"},
        {"分别", "fen1 bie2", "separately"},
        {"字", "zi4", "character"},
        {"佛", "Fo2", "Buddha"},
        {"便宜", "pian2 yi0", "cheap"},
        {"告诉", "gao4 su0", "to tell"},
        {"热", "re4", "hot (of weather)"},
        // By the order of their characters' customary readings.
        {"结果", "jie2 guo3", "outcome"},
        {"重点", "zhong4 dian3", "important point"},
        {"教学", "jiao4 xue2", "teaching"},
    };
    for (const auto& c : cases) {
        const QStringList row = first.value(QString::fromUtf8(c.word));
        ASSERT_GT(row.size(), 6) << c.word;
        EXPECT_EQ(row[1], QString::fromUtf8(c.pinyin)) << c.word;
        EXPECT_EQ(row[6].section(u'/', 1, 1), QString::fromUtf8(c.first_meaning)) << c.word;
    }
}

// The pinyin tool lists a word's readings in the table's order: the most
// frequent in running text first, a reading only heard inside words or in
// Taiwan after those of the character itself, and nasals alone with marks.
TEST(GeneratedPinyinTable, TheEverydayReadingComesFirstWithItsToneMark) {
    const QHash<QString, QStringList> first = first_lines(QStringLiteral("pinyin.txt"));
    const struct {
        const char* word;
        const char* marked;
    } cases[] = {
        {"结果", "jié guǒ"}, {"禁用", "jìn yòng"}, {"框", "kuàng"}, {"绩", "jì"},
        {"迹", "jì"},        {"西", "xī"},         {"得", "de"},    {"为", "wèi"},
        {"嗯", "ń"},         {"呣", "ḿ"},          {"行", "xíng"},
    };
    for (const auto& c : cases) {
        const QStringList line = first.value(QString::fromUtf8(c.word));
        ASSERT_EQ(line.size(), 3) << c.word;
        EXPECT_EQ(line[1], QString::fromUtf8(c.marked)) << c.word;
    }
}

} // namespace
