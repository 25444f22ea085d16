#include "client/app/class_isnconvert.h"

#include "client/app/workpaths.h"
#include "platform/profile.h"
#include "platform/string_functions.h"

int class_isnconvert::initialize() {
    m_jt = read_profile_string(getappresdir() + QStringLiteral("dictionary/gb2big5.ini"),
                               QStringLiteral("CODE"), QStringLiteral("JT"), QStringLiteral(""));
    m_ft = read_profile_string(getappresdir() + QStringLiteral("dictionary/gb2big5.ini"),
                               QStringLiteral("CODE"), QStringLiteral("FT"), QStringLiteral(""));
    m_isinitialize = !m_jt.isEmpty() && !m_ft.isEmpty();
    return m_isinitialize ? 1 : 0;
}

QString class_isnconvert::tobig5(const QString& str) const {
    return m_isinitialize ? convert(str, m_jt, m_ft) : str;
}

QString class_isnconvert::tojianti(const QString& str) const {
    return m_isinitialize ? convert(str, m_ft, m_jt) : str;
}

QString class_isnconvert::convert(const QString& str, const QString& from, const QString& to) {
    QString result = QStringLiteral("");
    for (qsizetype i = 1; i <= str.size(); ++i) {
        const QString c = mid_part(str, i, 1);
        const qsizetype j = find_position(from, c);
        // A character whose partner is missing from a short table stays as it is.
        result += j > 0 && j <= to.size() ? mid_part(to, j, 1) : c;
    }
    return result;
}
