#include "client/newwords/new_word_page.h"
#include "client/newwords/own_recordings.h"
#include "platform/core/archive.h"
#include "platform/core/profile.h"
#include "platform/core/user_folder_names.h"
#include "platform/testing/test_support.h"
#include "tools/course/lesson_pack.h"

#include <QDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// The elements of the page data as "name attr=value ...", one per element.
QStringList elements(const QByteArray& xml) {
    QXmlStreamReader reader(xml);
    QStringList seen;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        QString line = reader.name().toString();
        for (const QXmlStreamAttribute& attribute : reader.attributes())
            line += u' ' + attribute.name().toString() + u'=' + attribute.value().toString();
        seen << line;
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return seen;
}

platform::DataTable list_of(const QString& text) {
    platform::DataTable list = make_new_word_list();
    list.import_text(text);
    return list;
}

TEST(NewWordPage, DataIsUtf16WithTheDeclarationAndARootOnly) {
    const QByteArray xml = new_word_page_xml(list_of(QString()));
    // Little-endian, with its byte order mark.
    EXPECT_EQ(xml.left(2), QByteArray("\xff\xfe"));
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(xml.constData() + 2),
                                 xml.size() / 2 - 1),
              QStringLiteral("<?xml version='1.0' encoding='UTF-16'?><syntaxs/>"));
    EXPECT_EQ(elements(xml), QStringList{"syntaxs"});
}

// Attributes keep their fixed order, translation before part of speech;
// only blanks are trimmed, and empty, blank and missing cells all give an
// empty attribute that is still there.
TEST(NewWordPage, EachWordGivesItsSevenAttributesInOrder) {
    const QString list = QStringLiteral(" 你好 \tnǐ hǎo\tphrase\thello\ta.swf\tb.swf\tw1.wav\r\n"
                                        "叫\t   \t\t\tx\t\n"
                                        "<&>\"\t\tp\ta\tb\n");
    EXPECT_EQ(elements(new_word_page_xml(list_of(list))),
              (QStringList{
                  "syntaxs",
                  "syntax chinese=你好 pinyin=nǐ hǎo version=hello cixing=phrase swf1=a.swf "
                  "swf2=b.swf soundfile=w1.wav",
                  "syntax chinese=叫 pinyin= version= cixing= swf1=x swf2= soundfile=",
                  "syntax chinese=<&>\" pinyin= version=a cixing=p swf1=b swf2= soundfile=",
              }));
    // A tab inside a value is no blank and stays.
    platform::DataTable tabbed = make_new_word_list();
    tabbed.import_text(QStringLiteral("x"));
    tabbed.set_item(1, QStringLiteral("m_english"), QStringLiteral("\ta b "));
    EXPECT_EQ(elements(new_word_page_xml(tabbed)).value(1),
              "syntax chinese=x pinyin= version=\ta b cixing= swf1= swf2= soundfile=");
}

TEST(NewWordPage, TheStartScriptHoldsTheIdAsAnEscapedString) {
    const std::pair<const char*, const char*> cases[] = {
        {"  名字  ", R"(var m_wordid="名字";)"},
        {"", R"(var m_wordid="";)"},
        {"a';alert(1);'", R"(var m_wordid="a';alert(1);'";)"},
        {"x\"\\\n\xe2\x80\xa8", R"(var m_wordid="x\"\\\u000a\u2028";)"},
    };
    for (const auto& [id, script] : cases) {
        SCOPED_TRACE(id);
        const QString made = word_start_script(QString::fromUtf8(id));
        // Whatever the id, the text stays one statement.
        EXPECT_EQ(made.count(u'\n'), 0);
        EXPECT_TRUE(made.startsWith(R"(var m_wordid=")") && made.endsWith(R"(";)"));
        if (made != QString::fromUtf8(script))
            ADD_FAILURE() << made.toStdString();
    }
}

class OwnRecordings : public testing::Test {
  protected:
    QString lesson() const { return folder.file("lesson/"); }
    QString index() const { return folder.file("lesson/_self_newword.ini"); }
    QString stored(const QString& id) const {
        return read_profile_string(index(), "SELFSOUNDFILE", id, "none");
    }

    testing_support::ScratchFolder folder;
    own_recordings recordings{[] { return QDateTime({2026, 3, 4}, {5, 6, 7}); }};
};

TEST_F(OwnRecordings, AWordIsNamedOnceAndFoundAgain) {
    QDir().mkpath(lesson());
    const QString first = recordings.recording_of(lesson(), "  名字 ");
    EXPECT_EQ(first, lesson() + "_self_newword/nws_2603040506071.wav");
    EXPECT_TRUE(QFileInfo(lesson() + "_self_newword").isDir());
    EXPECT_EQ(stored("名字"), "_self_newword\\nws_2603040506071.wav");
    EXPECT_EQ(recordings.recording_of(lesson(), "名字"), first);
    EXPECT_EQ(recordings.m_count, 1);
    // A second word in the same second differs by its counter.
    EXPECT_EQ(recordings.recording_of(lesson(), "叫"),
              lesson() + "_self_newword/nws_2603040506072.wav");
}

// A name is taken from the index only in the one form the book writes,
// inside the lesson folder; anything else is replaced by a new name, which
// never names a file that is already there.
TEST_F(OwnRecordings, OnlyAnOwnNameIsTakenFromTheIndex) {
    folder.write("lesson/_self_newword/nws_2603040506071.wav", "earlier");
    folder.write("lesson/_self_newword/mine.WAV", "x");
    const std::pair<const char*, const char*> cases[] = {
        {"_self_newword/mine.WAV", "_self_newword/mine.WAV"},
        {"_self_newword\\old.wav", "_self_newword/old.wav"},
        {"", nullptr},
        {"../../etc/passwd", nullptr},
        {"_self_newword/../../x.wav", nullptr},
        {"/tmp/x.wav", nullptr},
        {"_self_newword/sub/x.wav", nullptr},
        {"_self_newword/x.txt", nullptr},
        {"sound/x.wav", nullptr},
    };
    int made = 0;
    for (const auto& [value, kept] : cases) {
        SCOPED_TRACE(value);
        write_profile_string(index(), "SELFSOUNDFILE", "w", QString::fromUtf8(value));
        const QString path = recordings.recording_of(lesson(), "w");
        if (kept) {
            EXPECT_EQ(path, lesson() + kept);
            EXPECT_EQ(stored("w"), QString::fromUtf8(value));
        } else {
            ++made;
            // The first new name is taken by an earlier file.
            EXPECT_EQ(path,
                      lesson() +
                          QStringLiteral("_self_newword/nws_260304050607%1.wav").arg(made + 1));
            EXPECT_EQ(stored("w"), "_self_newword\\" + QFileInfo(path).fileName());
        }
    }
}

// A pack that brings a recordings folder in another letter case, and a list
// naming it, would have the book record there; installing the lesson again
// must keep every recording all the same, and none of the pack's.
TEST_F(OwnRecordings, ALessonInstalledAgainKeepsEveryRecordingTheLearnerMade) {
    const QString pack = folder.file("77.vxp");
    ASSERT_TRUE(course::write_zip(
        pack, {{"main.html", "<p>"},
               {"_Self_NewWord/nws_1.wav", "the pack's voice"},
               {"_self_newword.ini", "[SELFSOUNDFILE]\n名字=_Self_NewWord\\nws_1.wav\n"
                                     "叫=_Self_NewWord\\nws_2.wav\n"}}));
    const auto install = [&] {
        return unpack_replacing_folder(pack, lesson(), {},
                                       user_folder_names::learner_lesson_files());
    };
    ASSERT_EQ(install(), 1);
    QStringList recorded;
    for (const QString& word : {QStringLiteral("名字"), QStringLiteral("叫")}) {
        const QString file = recordings.recording_of(lesson(), word);
        EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
        QFile saved(file);
        ASSERT_TRUE(saved.open(QIODevice::WriteOnly)) << file.toStdString();
        saved.write(word.toUtf8());
        recorded << file;
    }

    ASSERT_EQ(install(), 1);
    for (const QString& word : {QStringLiteral("名字"), QStringLiteral("叫")}) {
        const QString file = recordings.recording_of(lesson(), word);
        EXPECT_EQ(file, recorded.takeFirst());
        QFile saved(file);
        EXPECT_TRUE(saved.open(QIODevice::ReadOnly)) << file.toStdString();
        EXPECT_EQ(saved.readAll(), word.toUtf8());
    }
}

TEST_F(OwnRecordings, AnIdTheIndexCannotHoldStillGetsAName) {
    QDir().mkpath(lesson());
    for (const char* id : {"a=b", "a\nb", "[x]"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(recordings.recording_of(lesson(), QString::fromUtf8(id)).isEmpty());
    }
    EXPECT_EQ(QString::fromUtf8(folder.read("lesson/_self_newword.ini")), "");
}

} // namespace
