// The INI reader and writer: a written value reads back, every other entry
// reads as before, and a refused write leaves the file as it was.
// Input: section NUL key NUL value NUL, then the file's bytes.
#include "fuzz/scratch_folder.h"
#include "platform/core/profile.h"
#include "platform/core/text_encoding.h"

#include <QFile>
#include <map>
#include <utility>

namespace {

// No value read from a file holds a line break.
const QString absent = QStringLiteral("\n(absent)");
constexpr qsizetype names_compared = 4;

QByteArray file_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Names match without regard to case or surrounding blanks.
bool same_name(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

bool holds_line_end(const QString& text) {
    return text.contains(u'\r') || text.contains(u'\n') || text.contains(QChar(u'\0'));
}

// The documented refusals of write_profile_string.
bool is_refused(const QString& section, const QString& key, const QString& value) {
    const QString trimmed_key = key.trimmed();
    return holds_line_end(section) || holds_line_end(key) || holds_line_end(value) ||
           section.contains(u']') || key.contains(u'=') || trimmed_key.startsWith(u'[') ||
           trimmed_key.startsWith(u';');
}

// The names left of "=" on the file's lines: every key the file may hold.
QStringList keys_in(const QByteArray& bytes) {
    QStringList keys;
    for (const QString& line : decode_text(bytes).split(u'\n')) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals >= 0 && keys.size() < names_compared)
            keys << line.left(equals).trimmed();
    }
    return keys;
}

using Entries = std::map<std::pair<QString, QString>, QString>;

Entries read_entries(const QString& path, const QStringList& sections, const QStringList& keys) {
    Entries entries;
    for (const QString& section : sections)
        for (const QString& key : keys)
            entries[{section, key}] = read_profile_string(path, section, key, absent);
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input = input_bytes(data, size);
    QString texts[3];
    qsizetype at = 0;
    for (QString& text : texts) {
        qsizetype end = input.indexOf('\0', at);
        if (end < 0)
            end = input.size();
        text = QString::fromUtf8(input.mid(at, end - at));
        at = std::min(end + 1, input.size());
    }
    const QString& section = texts[0];
    const QString& key = texts[1];
    const QString& value = texts[2];
    const QByteArray before = input.mid(at);
    const QString path = scratch_file(QStringLiteral("profile.ini"), before);

    const QStringList sections_before = profile_section_names(path);
    const QStringList sections = sections_before.mid(0, names_compared) << section;
    const QStringList keys = keys_in(before) << key;
    const Entries entries_before = read_entries(path, sections, keys);

    const int written = write_profile_string(path, section, key, value);
    if (is_refused(section, key, value)) {
        require(written == -1 && file_bytes(path) == before);
        return 0;
    }
    require(written == 1);
    require(read_profile_string(path, section, key, absent) == value.trimmed());
    for (const auto& [name, old_value] : entries_before) {
        const bool rewritten = same_name(name.first, section) && same_name(name.second, key);
        require(read_profile_string(path, name.first, name.second, absent) ==
                (rewritten ? value.trimmed() : old_value));
    }
    QStringList sections_after = sections_before;
    if (std::none_of(sections_before.begin(), sections_before.end(),
                     [&](const QString& name) { return same_name(name, section); }))
        sections_after << section.trimmed();
    require(profile_section_names(path) == sections_after);

    // Writing the same again changes nothing.
    const QByteArray after = file_bytes(path);
    require(write_profile_string(path, section, key, value) == 1 && file_bytes(path) == after);
    return 0;
}
