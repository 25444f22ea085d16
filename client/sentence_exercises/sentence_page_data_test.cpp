/*
 * Checks the sentence page data from lesson files on disk to the bytes of the page file. The
 * fixture writes a role list and seven sentences, each with a different case of speaker; most
 * tests read them with the lesson readers, build page rows and compare either the rows themselves
 * or the document parsed back from the bytes. Row order matters, as expectations pick rows by
 * position.
 */
#include "client/app/testing/app_test_fixture.h"
#include "client/sentence_exercises/sentence_page_data.h"

#include <QDomDocument>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class SentencePageData : public AppFolderTest {
  protected:
    SentencePageData() {
        // QFile::copy makes no folders, so this placeholder creates the destination before the
        // conversion table is copied in.
        folder.write("Resource/dictionary/.keep", "");
        QFile::copy(MORIVANTA_APP_DIR "/Resource/dictionary/gb2big5.ini",
                    folder.file("Resource/dictionary/gb2big5.ini"));
        folder.write("l1/jresourcefile/Role1.JPG", "picture");
        folder.write("l1/jresourcefile/role2.jpg", "picture");
        folder.write("secret.jpg", "outside");
        folder.write("l1/jresourcefile/rolefile.txt", "a\tAnna\tjresourcefile\\role1.jpg\n"
                                                      "b\tBo\tjresourcefile/role2.jpg\n"
                                                      "b\tBo again\tjresourcefile/role2.jpg\n"
                                                      "c\tCai\n"
                                                      "d\tDu\t../secret.jpg\n"
                                                      "e\tEr\tjresourcefile/none.jpg\n");
        // Speakers: a picture by another letter case and backslash; a
        // doubled id; no picture; a name out of the lesson; a missing file;
        // no role; a role id that is a filter expression elsewhere.
        folder.write("l1/jresourcefile/sentsfile.txt",
                     "这是汉语\ts1.wav\ta\tzhe4\tThis is Chinese\n"
                     "<b>&\"'\ts2.wav\tb\n"
                     "\ts3.wav\tc\n"
                     "说\ts4.wav\td\n"
                     "说\ts5.wav\te\n"
                     "说\ts6.wav\n"
                     "说\ts7.wav\ta' or '1'='1\n");
    }

    QString lesson() const { return folder.file("l1/"); }

    std::vector<page_sentence> page(bool traditional) const {
        return page_sentences(lesson(), read_lesson_sentences(lesson()),
                              read_lesson_roles(lesson()),
                              {.traditional = traditional, .role_images = true});
    }
};

TEST_F(SentencePageData, WritesOneStensPerSentenceInUtf16WithEveryValueAsText) {
    ASSERT_EQ(write_sentence_page(folder.file("fread.xml"), page(false)), 1);
    const QByteArray bytes = folder.read("fread.xml");
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE<\0?\0x\0m\0l\0"));
    // Skips the two bytes of the mark and halves the rest, since fromUtf16 counts 16-bit units,
    // not bytes.
    EXPECT_TRUE(QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                   (bytes.size() - 2) / 2)
                    .startsWith("<?xml version='1.0' encoding='UTF-16'?><stenslist>"));

    QDomDocument document;
    ASSERT_TRUE(document.setContent(bytes));
    const QDomElement root = document.documentElement();
    EXPECT_EQ(root.tagName(), "stenslist");
    const QDomNodeList stens = root.elementsByTagName("stens");
    ASSERT_EQ(stens.size(), 7);
    const QDomElement first = stens.at(0).toElement();
    EXPECT_EQ(first.attribute("sid"), "s1");
    EXPECT_EQ(first.attribute("stext"), "这是汉语");
    EXPECT_EQ(first.attribute("spinyin"), "zhe4");
    EXPECT_EQ(first.attribute("senglish"), "This is Chinese");
    // Role a names role1.jpg behind a backslash, yet the path found carries the file's own
    // spelling, Role1.JPG.
    EXPECT_EQ(first.attribute("sroleimage"), lesson() + "jresourcefile/Role1.JPG");
    const QDomElement second = stens.at(1).toElement();
    EXPECT_EQ(second.attribute("sid"), "s2");
    // The second line stops after the role id: markup characters come back as plain text, and the
    // pinyin it lacks as an empty attribute.
    EXPECT_EQ(second.attribute("stext"), "<b>&\"'");
    EXPECT_EQ(second.attribute("spinyin"), "");
    EXPECT_EQ(stens.at(6).toElement().attribute("sid"), "s7");
}

TEST_F(SentencePageData, GivesARolePictureOnlyForExactlyOneRoleWithAnExistingFile) {
    const std::vector<page_sentence> sentences = page(false);
    // Row 1 alone has exactly one role with a file present in the lesson. Row 7's id starts with a
    // but counts as a whole, so it must not find role a's picture.
    const QString pictures[] = {lesson() + "jresourcefile/Role1.JPG", "", "", "", "", "", ""};
    for (std::size_t i = 0; i < sentences.size(); ++i) {
        SCOPED_TRACE(i + 1);
        // A null optional differs from an empty string, so this also demands that rows without a
        // picture carry a present, empty value.
        EXPECT_EQ(sentences[i].sroleimage, pictures[i]);
    }
}

TEST_F(SentencePageData, ConvertsOnlyTheChineseTextToTraditionalWhenAsked) {
    const page_sentence shown = page(true).front();
    EXPECT_EQ(shown.stext, "這是漢語");
    EXPECT_EQ(shown.spinyin, "zhe4");
    EXPECT_EQ(shown.senglish, "This is Chinese");
    EXPECT_EQ(page(false).front().stext, "这是汉语");
}

TEST_F(SentencePageData, LeavesTheRolePictureOutWhereTheExerciseShowsNone) {
    const auto sentences =
        page_sentences(lesson(), read_lesson_sentences(lesson()), read_lesson_roles(lesson()), {});
    ASSERT_FALSE(sentences.empty());
    EXPECT_FALSE(sentences.front().sroleimage);
    EXPECT_FALSE(sentence_page_xml(sentences).contains(QStringLiteral("sroleimage").toUtf8()));
}

TEST_F(SentencePageData, DropsCharactersNoXmlDocumentCanHold) {
    page_sentence control_characters;
    // The z ends the hex escape: a digit such as b right after \x01 would be taken into it. The
    // tab is allowed in XML and survives parsing because the writer escapes it in attributes.
    control_characters.stext = QStringLiteral("a\x01z\tb");
    const QByteArray bytes = sentence_page_xml({control_characters});
    QDomDocument document;
    ASSERT_TRUE(document.setContent(bytes));
    EXPECT_EQ(document.documentElement().firstChildElement().attribute("stext"), "az\tb");
}

TEST_F(SentencePageData, ReportsAFileItCouldNotWrite) {
    // Writing a file inside blocked makes it a folder, which the page file cannot replace; the
    // second path fails because its parent folders do not exist.
    folder.write("blocked/.keep", "");
    EXPECT_EQ(write_sentence_page(folder.file("blocked"), page(false)), 0);
    EXPECT_EQ(write_sentence_page(folder.file("missing/folder/fread.xml"), page(false)), 0);
}

} // namespace
