// Writes the simplified/traditional pair table from the Unicode Han
// database's variant data: for each simplified character, its first
// traditional variant. Only characters of the basic plane are taken, so each
// character is one position in the table's strings.
//
// Usage: gb2big5 <Unihan_Variants.txt> <gb2big5.ini>

#include "platform/profile.h"

#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <map>

namespace {

bool basic_plane(uint code_point) {
    return code_point > 0 && code_point < 0x10000 && (code_point < 0xD800 || code_point > 0xDFFF);
}

uint code_point_of(const QString& field) {
    return field.startsWith(QStringLiteral("U+")) ? field.mid(2).toUInt(nullptr, 16) : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: gb2big5 <Unihan_Variants.txt> <gb2big5.ini>\n");
        return 2;
    }
    QFile variants(QString::fromLocal8Bit(argv[1]));
    if (!variants.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "gb2big5: cannot read %s\n", argv[1]);
        return 1;
    }
    std::map<uint, uint> traditional_of;
    QTextStream in(&variants);
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(u'\t');
        if (fields.size() < 3 || fields[1] != QStringLiteral("kTraditionalVariant"))
            continue;
        const uint simplified = code_point_of(fields[0]);
        for (const QString& candidate : fields[2].split(u' ')) {
            const uint traditional = code_point_of(candidate);
            if (traditional != simplified && basic_plane(simplified) && basic_plane(traditional)) {
                traditional_of.emplace(simplified, traditional);
                break;
            }
        }
    }
    QString jt;
    QString ft;
    for (const auto& [simplified, traditional] : traditional_of) {
        jt += QChar(char16_t(simplified));
        ft += QChar(char16_t(traditional));
    }
    const QString output = QString::fromLocal8Bit(argv[2]);
    QFile::remove(output);
    if (write_profile_string(output, QStringLiteral("CODE"), QStringLiteral("JT"), jt) != 1 ||
        write_profile_string(output, QStringLiteral("CODE"), QStringLiteral("FT"), ft) != 1) {
        std::fprintf(stderr, "gb2big5: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("gb2big5: %zu character pairs\n", traditional_of.size());
    return 0;
}
