/*
 * Turns a lesson's sentences into page rows and the rows into a UTF-16 XML file. Data runs one
 * way: page_sentences flattens the optional lesson fields into plain strings, sentence_page_xml
 * builds the document as one string and encodes it last, and write_sentence_page hands the bytes
 * to the file writer. The XML filter is applied only while attributes are written, so the rows
 * still hold the lesson's own characters.
 */
#include "client/sentence_exercises/sentence_page_data.h"

#include "client/app/class_isnconvert.h"
#include "client/app/text_files.h"

#include <QStringEncoder>
#include <QXmlStreamWriter>

namespace {

// Characters an XML document cannot hold at all are left out, so that a
// stray control character in a lesson file cannot spoil the whole page.
QString xml_text(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text)
        if (c.unicode() >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r')
            if (c.unicode() != 0xFFFE && c.unicode() != 0xFFFF)
                kept.append(c);
    return kept;
}

} // namespace

std::vector<page_sentence> page_sentences(const QString& lessondir,
                                          const std::vector<lesson_sentence>& sentences,
                                          const std::vector<lesson_role>& roles,
                                          const page_data_options& options) {
    class_isnconvert convert;
    // The converter is called for each sentence either way; without initialize it hands the
    // Chinese text back unchanged.
    if (options.traditional)
        convert.initialize();
    std::vector<page_sentence> page;
    page.reserve(sentences.size());
    for (const lesson_sentence& sentence : sentences) {
        page_sentence shown{.stext = convert.tobig5(sentence.m_chinese.value_or(QString())),
                            .senglish = sentence.m_english.value_or(QString()),
                            .spinyin = sentence.m_pinyin.value_or(QString())};
        // Unasked, the optional stays null and the attribute is left out; asked, a role without a
        // picture yields an empty string and the attribute is still written.
        if (options.role_images)
            shown.sroleimage = role_picture(lessondir, roles, sentence.m_partid);
        page.push_back(std::move(shown));
    }
    return page;
}

QByteArray sentence_page_xml(const std::vector<page_sentence>& sentences) {
    QString document = QStringLiteral("<?xml version='1.0' encoding='UTF-16'?>");
    QXmlStreamWriter xml(&document);
    xml.writeStartElement(QStringLiteral("stenslist"));
    int row = 0;
    for (const page_sentence& sentence : sentences) {
        xml.writeStartElement(QStringLiteral("stens"));
        xml.writeAttribute(QStringLiteral("sid"), QStringLiteral("s%1").arg(++row));
        xml.writeAttribute(QStringLiteral("stext"), xml_text(sentence.stext));
        xml.writeAttribute(QStringLiteral("senglish"), xml_text(sentence.senglish));
        xml.writeAttribute(QStringLiteral("spinyin"), xml_text(sentence.spinyin));
        if (sentence.sroleimage)
            xml.writeAttribute(QStringLiteral("sroleimage"), xml_text(*sentence.sroleimage));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    // The declaration names UTF-16, so the bytes start with a byte order mark, FF FE, ahead of the
    // declaration.
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return utf16.encode(document);
}

int write_sentence_page(const QString& filename, const std::vector<page_sentence>& sentences) {
    return filewritebytes(filename, sentence_page_xml(sentences));
}
