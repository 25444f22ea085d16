/*
 * Turns the lesson's word table into the texts its page reads. new_word_page_xml() looks cells up
 * by the column names that make_new_word_list() sets, so the two lists of names must agree.
 * word_start_script() needs no table, just the word id.
 */
#include "client/newwords/new_word_page.h"

#include "platform/core/string_functions.h"

#include <QStringEncoder>
#include <QXmlStreamWriter>

platform::DataTable make_new_word_list() {
    return platform::DataTable({QStringLiteral("m_chinese"), QStringLiteral("m_pinyin"),
                                QStringLiteral("m_cixing"), QStringLiteral("m_english"),
                                QStringLiteral("m_flash"), QStringLiteral("m_ybflash"),
                                QStringLiteral("m_sound")});
}

QByteArray new_word_page_xml(const platform::DataTable& list) {
    // Note that the translation comes before the part of speech.
    static const std::pair<const char*, const char*> attributes[] = {
        {"chinese", "m_chinese"}, {"pinyin", "m_pinyin"}, {"version", "m_english"},
        {"cixing", "m_cixing"},   {"swf1", "m_flash"},    {"swf2", "m_ybflash"},
        {"soundfile", "m_sound"}};
    // The encoding declared here must match the encoder used at the end.
    QString text = QStringLiteral("<?xml version='1.0' encoding='UTF-16'?>");
    QXmlStreamWriter xml(&text);
    xml.writeStartElement(QStringLiteral("syntaxs"));
    // Rows count from 1, so the last one is row_count() itself.
    for (long row = 1; row <= list.row_count(); ++row) {
        // Attributes written next belong to this element, which needs no end call.
        xml.writeEmptyElement(QStringLiteral("syntax"));
        for (const auto& [name, column] : attributes)
            xml.writeAttribute(
                QString::fromLatin1(name),
                without_blanks(list.item(row, QString::fromLatin1(column)).value_or(QString()))
                    .toString());
    }
    xml.writeEndElement();
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return utf16(text);
}

QString word_start_script(const QString& wordid) {
    return QStringLiteral("var m_wordid=") + script_string(without_blanks(wordid).toString()) +
           u';';
}
