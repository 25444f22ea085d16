#include "client/app/class_isnconvert.h"

#include "client/app/workpaths.h"
#include "platform/core/profile.h"

int class_isnconvert::initialize() {
    m_jt = read_profile_string(getappresdir() + QStringLiteral("dictionary/gb2big5.ini"),
                               QStringLiteral("CODE"), QStringLiteral("JT"), QStringLiteral(""));
    m_ft = read_profile_string(getappresdir() + QStringLiteral("dictionary/gb2big5.ini"),
                               QStringLiteral("CODE"), QStringLiteral("FT"), QStringLiteral(""));
    m_isinitialize = !m_jt.isEmpty() && !m_ft.isEmpty();
    m_phrase_file = getappresdir() + QStringLiteral("dictionary/gb2big5phrase.txt");
    m_phrases.reset();
    return m_isinitialize ? 1 : 0;
}

QString class_isnconvert::tobig5(const QString& str) const {
    return m_isinitialize ? convert(str, m_jt, m_ft, conversion_phrases::direction::to_traditional)
                          : str;
}

QString class_isnconvert::tojianti(const QString& str) const {
    return m_isinitialize ? convert(str, m_ft, m_jt, conversion_phrases::direction::to_simplified)
                          : str;
}

QString class_isnconvert::convert(const QString& str, const QString& from, const QString& to,
                                  conversion_phrases::direction way) const {
    // The phrase table is read at the first conversion, not when a window
    // that may convert is made: reading it was the largest part of opening a
    // lesson in the study window.
    if (!m_phrases)
        m_phrases = conversion_phrases::of_file(m_phrase_file);
    QString result = QStringLiteral("");
    result.reserve(str.size());
    for (qsizetype i = 0; i < str.size();) {
        QStringView phrase;
        if (const qsizetype length = m_phrases->longest_at(way, str, i, phrase)) {
            result += phrase;
            i += length;
            continue;
        }
        // The first position of a character in the table decides its partner;
        // one whose partner is missing from a short table stays as it is.
        const QChar c = str[i++];
        const qsizetype j = from.indexOf(c);
        result += j >= 0 && j < to.size() ? to[j] : c;
    }
    return result;
}
