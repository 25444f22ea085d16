#include "client/texttools/result_document.h"

#include "client/app/meanings_once.h"

#include <QStringEncoder>
#include <algorithm>
#include <iterator>
#include <optional>
#include <span>
#include <vector>

namespace {

// Whether a UTF-16 unit cannot stand as it is in an attribute value: markup,
// tab and line ends, what XML 1.0 cannot carry, and surrogates (a pair is
// then let through). Most text is letters, tested first.
bool needs_escape(char16_t c) {
    if (c > u'>')
        return c >= 0xD800 && (c < 0xE000 || c >= 0xFFFE);
    return c < 0x20 || c == u'&' || c == u'<' || c == u'>' || c == u'"';
}

QStringView escape_of(char16_t c) {
    switch (c) {
    case u'&':
        return u"&amp;";
    case u'<':
        return u"&lt;";
    case u'>':
        return u"&gt;";
    case u'"':
        return u"&quot;";
    case u'\t':
        return u"&#9;";
    case u'\n':
        return u"&#10;";
    case u'\r':
        return u"&#13;";
    default:
        return u"\uFFFD";
    }
}

// The result's XML, written element by element into one text.
class result_writer {
  public:
    result_writer() {
        m_xml += u"<stensroot";
        attribute(u"speak", u"on");
        attribute(u"movie", u"on");
    }

    void attribute(QStringView name, QStringView value) {
        m_xml += u' ';
        m_xml += name;
        m_xml += u"=\"";
        escaped(value);
        m_xml += u'"';
    }
    // An attribute from a cell, left out where the cell is null.
    void cell(QStringView name, std::optional<QStringView> value) {
        if (value)
            attribute(name, *value);
    }
    // The `english` of a row, each meaning once.
    void meanings(std::optional<QStringView> english) {
        if (!english)
            return;
        m_meanings.resize(0);
        append_meanings_once(m_meanings, *english);
        attribute(u"english", m_meanings);
    }

    // Opens an element; its attributes follow.
    void open(QStringView name) {
        close_start_tag();
        m_xml += u'<';
        m_xml += name;
        m_open.push_back(name);
        m_in_start_tag = true;
    }
    void close() {
        if (m_in_start_tag) {
            m_xml += u"/>";
            m_in_start_tag = false;
        } else {
            m_xml += u"</";
            m_xml += m_open.back();
            m_xml += u'>';
        }
        m_open.pop_back();
    }

    // The whole text, once every element opened is closed.
    QString text() && {
        close_start_tag();
        m_xml += u"</stensroot>";
        return std::move(m_xml);
    }

  private:
    void close_start_tag() {
        if (m_in_start_tag)
            m_xml += u'>';
        m_in_start_tag = false;
    }

    void escaped(QStringView value) {
        const char16_t* const end = value.utf16() + value.size();
        const char16_t* plain = value.utf16();
        for (const char16_t* at = plain; (at = std::find_if(at, end, needs_escape)) != end;) {
            if (QChar::isHighSurrogate(*at) && at + 1 < end && QChar::isLowSurrogate(at[1])) {
                at += 2;
                continue;
            }
            m_xml += QStringView(plain, at);
            m_xml += escape_of(*at);
            plain = ++at;
        }
        m_xml += QStringView(plain, end);
    }

    QString m_xml;
    QString m_meanings; // kept, so that each row's meanings reuse its room
    std::vector<QStringView> m_open;
    bool m_in_start_tag = true;
};

// The columns a `stensattr` is written from.
struct row_columns {
    explicit row_columns(const lookup_table& dictionary)
        : pinyin(dictionary.column_number(u"chinese_pinyin")),
          english(dictionary.column_number(u"english_pharse")),
          memo(dictionary.column_number(u"self_memo")),
          sentence(dictionary.column_number(u"dialy_sentence")),
          big5(dictionary.column_number(u"big5")) {}
    int pinyin, english, memo, sentence, big5;
};

// A `stensattr`'s attributes: the row's cells, and its written form `big5`
// unless it is `head`, with `variant` "1" beside it where the row says that
// it is a variant of `word` and the conversion does not take that form back
// to the word: a standard form (周's 週, 向's 嚮) is no variant.
void row_attributes(result_writer& xml, const lookup_table& dictionary, long row,
                    const row_columns& columns, QStringView word, std::optional<QStringView> head,
                    const class_isnconvert& convert) {
    xml.cell(u"pinyin", dictionary.item(row, columns.pinyin));
    const auto english = dictionary.item(row, columns.english);
    xml.meanings(english);
    xml.cell(u"selfmemo", dictionary.item(row, columns.memo));
    xml.cell(u"dialystens", dictionary.item(row, columns.sentence));
    const auto form = dictionary.item(row, columns.big5);
    if (!form || form == head)
        return;
    xml.attribute(u"big5", *form);
    if (names_own_variant(english.value_or(u""), word) &&
        convert.tojianti(form->toString()) != word)
        xml.attribute(u"variant", u"1");
}

// The traditional form a search heads a phrase with: the conversion's
// where one of the phrase's rows writes it so, else the first form the rows
// give. The conversion's phrases know nothing of the word being headed (猫只
// converts as 貓只, 不准 as 不準), and the rows' first form is the everyday one.
QString head_form(const lookup_table& dictionary, std::span<const long> rows, int big5,
                  QStringView phrase, const class_isnconvert& convert) {
    const QString converted = convert.tobig5(phrase.toString());
    std::optional<QStringView> first;
    for (const long row : rows) {
        const auto form = dictionary.item(row, big5);
        if (form == converted)
            return converted;
        if (!first && form)
            first = form;
    }
    return first ? first->toString() : converted;
}

} // namespace

QString analysis_document(const lookup_table& dictionary,
                          const std::vector<std::vector<long>>& words, QStringView key_column,
                          const class_isnconvert& convert) {
    const int phrase = dictionary.column_number(u"chinese_pharse");
    const int key = dictionary.column_number(key_column);
    const row_columns columns(dictionary);
    result_writer xml;
    int bookmark = 0;
    for (const std::vector<long>& rows : words) {
        const long first = rows.front();
        const QStringView chinese =
            dictionary.item(first, phrase).value_or(dictionary.item(first, key).value_or(u""));
        xml.open(u"stens");
        xml.attribute(u"chinese", chinese);
        xml.attribute(u"bookmark", QString::number(++bookmark));
        for (const long row : rows) {
            xml.open(u"stensattr");
            row_attributes(xml, dictionary, row, columns, chinese, std::nullopt, convert);
            xml.close();
        }
        xml.close();
    }
    return std::move(xml).text();
}

QString search_document(const lookup_table& dictionary, const std::vector<long>& rows,
                        search_kind kind, const QString& keyword, const class_isnconvert& convert) {
    const int phrase = dictionary.column_number(u"chinese_pharse");
    const row_columns columns(dictionary);
    result_writer xml;
    if (kind == search_kind::translation)
        xml.attribute(u"keyword", keyword);
    std::vector<long> shown;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(shown), [&](long row) {
        return !dictionary.item(row, phrase).value_or(u"").trimmed().isEmpty();
    });
    int bookmark = 0;
    for (auto run = shown.begin(); run != shown.end();) {
        const QStringView chinese = *dictionary.item(*run, phrase);
        const auto end = std::find_if(
            run, shown.end(), [&](long row) { return *dictionary.item(row, phrase) != chinese; });
        const QString head = head_form(dictionary, std::span<const long>(&*run, size_t(end - run)),
                                       columns.big5, chinese, convert);
        xml.open(u"stens");
        xml.attribute(u"chinese", chinese);
        xml.attribute(u"bookmark", QString::number(++bookmark));
        xml.attribute(u"big5", head);
        if (chinese.size() == 1)
            xml.attribute(u"media", u"1");
        for (; run != end; ++run) {
            xml.open(u"stensattr");
            row_attributes(xml, dictionary, *run, columns, chinese, head, convert);
            xml.close();
        }
        xml.close();
    }
    return std::move(xml).text();
}

QByteArray result_file_bytes(const QString& document) {
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return encoder(QStringLiteral("<?xml version='1.0' encoding='UTF-16'?>") + document);
}
