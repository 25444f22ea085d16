/*
 * Builds lexicon and voice library files in memory for tests, with the same encoders as the tools
 * that generate them.
 */
#include "speech/testing/voice_fixture.h"

namespace vocalith_testing {

QByteArray tone(qsizetype bytes, char mark) {
    return QByteArray(bytes, mark);
}

QByteArray lexicon_file(const std::vector<LexiconEntry>& entries) {
    // After the byte order mark and first line, {u"好", u"hao3"} adds 好, a tab, hao3 and CR LF.
    std::u16string text = u"\uFEFFword\tpinyin\r\n";
    for (const auto& [word, pinyin] : entries)
        text += word + u'\t' + pinyin + u"\r\n";
    return vocalith::utf16le_bytes(text);
}

QByteArray voice_file(const std::vector<vocalith::RecordedSyllable>& syllables,
                      const std::u16string& chinese_name) {
    return vocalith::build_voice_library({chinese_name, u"Test voice", fixture_format}, syllables);
}

} // namespace vocalith_testing
