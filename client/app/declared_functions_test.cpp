#include "client/app/declared_functions.h"

#include "platform/testing/test_support.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// A voice library header naming the voice, which is all the list needs.
QByteArray voice_header(const std::u16string& name) {
    QByteArray header(246, '\0');
    for (std::size_t i = 0; i < name.size(); ++i)
        qToLittleEndian<quint16>(name[i], header.data() + 4 + 2 * i);
    return header;
}

// The speech library lies beside the test program, as beside the client; its
// voices are those of the current folder.
TEST(DeclaredFunctions, SpeechTextsComeBackWholeWhateverRoomTheCallerGave) {
    testing_support::ScratchFolder folder;
    folder.write("a.xssl", voice_header(u"甲"));
    folder.write("SpeechDll.ini", "[system]\r\nsylib=.\\a.xssl\r\n");
    ASSERT_EQ(getlibcount(), 1);

    QString name(2, u' ');
    EXPECT_EQ(getlibname(1, name), 1);
    EXPECT_EQ(name, u"甲");
    QString path(3, u' ');
    EXPECT_EQ(getlibfilename(1, path), 1);
    EXPECT_EQ(path, u".\\a.xssl");
    QString current(3, u' ');
    EXPECT_EQ(getcurrentlib(current), 8);
    EXPECT_EQ(current, u".\\a.xssl");

    QString kept(255, u' ');
    EXPECT_EQ(getlibfilename(2, kept), 0);
    EXPECT_EQ(getlibname(0, kept), 0);
    EXPECT_EQ(kept, QString(255, u' '));
    whcfhead header{};
    EXPECT_EQ(getlibinfo(1, header), 1);
    EXPECT_EQ(header.m_cnname[0], u'甲');
}

} // namespace
