#include "client/texttools/result_document.h"

#include "client/app/meanings_once.h"

#include <QStringEncoder>

namespace {

QDomElement root_element(QDomDocument& document) {
    QDomElement root = document.createElement(QStringLiteral("stensroot"));
    document.appendChild(root);
    root.setAttribute(QStringLiteral("speak"), QStringLiteral("on"));
    root.setAttribute(QStringLiteral("movie"), QStringLiteral("on"));
    return root;
}

QDomElement word_element(QDomDocument& document, QDomElement& root, const QString& chinese,
                         int bookmark) {
    QDomElement stens = document.createElement(QStringLiteral("stens"));
    root.appendChild(stens);
    stens.setAttribute(QStringLiteral("chinese"), chinese);
    stens.setAttribute(QStringLiteral("bookmark"), QString::number(bookmark));
    return stens;
}

void set_from_cell(QDomElement& element, const char* attribute, const lookup_table& dictionary,
                   long row, QStringView column) {
    if (const auto cell = dictionary.item(row, column))
        element.setAttribute(QString::fromLatin1(attribute), cell->toString());
}

QDomElement row_element(QDomDocument& document, QDomElement& stens, const lookup_table& dictionary,
                        long row) {
    QDomElement attr = document.createElement(QStringLiteral("stensattr"));
    stens.appendChild(attr);
    set_from_cell(attr, "pinyin", dictionary, row, u"chinese_pinyin");
    if (const auto english = dictionary.item(row, u"english_pharse"))
        attr.setAttribute(QStringLiteral("english"), meanings_once(*english));
    set_from_cell(attr, "selfmemo", dictionary, row, u"self_memo");
    set_from_cell(attr, "dialystens", dictionary, row, u"dialy_sentence");
    return attr;
}

} // namespace

QDomDocument analysis_document(const lookup_table& dictionary,
                               const std::vector<std::vector<long>>& words,
                               QStringView key_column) {
    QDomDocument document;
    QDomElement root = root_element(document);
    int bookmark = 0;
    for (const std::vector<long>& rows : words) {
        const long first = rows.front();
        const QString chinese = dictionary.item(first, u"chinese_pharse")
                                    .value_or(dictionary.item(first, key_column).value_or(u""))
                                    .toString();
        QDomElement stens = word_element(document, root, chinese, ++bookmark);
        for (const long row : rows) {
            QDomElement attr = row_element(document, stens, dictionary, row);
            set_from_cell(attr, "big5", dictionary, row, u"big5");
        }
    }
    return document;
}

QDomDocument search_document(const lookup_table& dictionary, const std::vector<long>& rows,
                             search_kind kind, const QString& keyword) {
    QDomDocument document;
    QDomElement root = root_element(document);
    if (kind == search_kind::translation)
        root.setAttribute(QStringLiteral("keyword"), keyword);
    int bookmark = 0;
    QString previous;
    QDomElement stens;
    for (const long row : rows) {
        const QString phrase = dictionary.item(row, u"chinese_pharse").value_or(u"").toString();
        if (phrase.trimmed().isEmpty())
            continue;
        if (phrase != previous) {
            previous = phrase;
            stens = word_element(document, root, phrase, ++bookmark);
        }
        row_element(document, stens, dictionary, row);
        set_from_cell(stens, "big5", dictionary, row, u"big5");
        if (phrase.size() == 1)
            stens.setAttribute(QStringLiteral("media"), QStringLiteral("1"));
    }
    return document;
}

QByteArray result_file_bytes(const QDomDocument& document) {
    QDomDocument copy = document.cloneNode(true).toDocument();
    copy.insertBefore(copy.createProcessingInstruction(
                          QStringLiteral("xml"), QStringLiteral("version='1.0' encoding='UTF-16'")),
                      copy.firstChild());
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return encoder(copy.toString(-1));
}
