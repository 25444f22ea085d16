#include "platform/core/profile.h"

#include "platform/core/files.h"
#include "platform/core/text_encoding.h"

#include <QFile>
#include <QMutex>
#include <optional>
#include <vector>

namespace {

// One process-wide lock: library threads write settings files too.
// Never destroyed, as library threads may write after main.
QMutex& profile_mutex = *new QMutex;

struct ProfileLine {
    QString text;    // without its line end
    QString end;     // "\r\n", "\n", or "" on a last line that has none
    QString section; // set on a "[section]" line
    QString key;     // set on a "key=value" line
    QString value;
    bool is_section = false;
    bool is_entry = false;
};

struct ProfileFile {
    std::vector<ProfileLine> lines;
    TextEncoding encoding = TextEncoding::Utf8;
    QString newline = QStringLiteral("\n"); // for lines the writer adds
};

ProfileLine parse_line(const QString& text) {
    ProfileLine line{text, {}, {}, {}, {}, false, false};
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(u'[')) {
        const qsizetype close = trimmed.indexOf(u']');
        line.is_section = true;
        line.section = trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
        return line;
    }
    if (trimmed.startsWith(u';'))
        return line;
    const qsizetype equals = text.indexOf(u'=');
    if (equals > 0 || (equals == 0 && !trimmed.isEmpty())) {
        line.is_entry = true;
        line.key = text.left(equals).trimmed();
        line.value = text.mid(equals + 1).trimmed();
    }
    return line;
}

std::optional<ProfileFile> load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    ProfileFile profile;
    profile.encoding = detect_text_encoding(bytes);
    const QString text = decode_text(bytes);
    if (text.contains(QStringLiteral("\r\n")))
        profile.newline = QStringLiteral("\r\n");
    // Each line keeps its own end, so that a write gives back every line it
    // does not change as it was, also in a file of mixed line ends.
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype lf = text.indexOf(u'\n', start);
        QString content = text.mid(start, lf < 0 ? -1 : lf - start);
        QString end;
        if (lf >= 0) {
            const bool cr = content.endsWith(u'\r');
            content.chop(cr ? 1 : 0);
            end = cr ? QStringLiteral("\r\n") : QStringLiteral("\n");
        }
        profile.lines.push_back(parse_line(content));
        profile.lines.back().end = end;
        start = lf < 0 ? text.size() : lf + 1;
    }
    return profile;
}

bool same_name(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Index of the first entry for section/key, looking through every section of
// that name in file order.
std::optional<size_t> find_entry(const ProfileFile& profile, const QString& section,
                                 const QString& key) {
    bool in_section = false;
    for (size_t i = 0; i < profile.lines.size(); ++i) {
        const ProfileLine& line = profile.lines[i];
        if (line.is_section)
            in_section = same_name(line.section, section);
        else if (in_section && line.is_entry && same_name(line.key, key))
            return i;
    }
    return std::nullopt;
}

std::optional<size_t> find_section(const ProfileFile& profile, const QString& section) {
    for (size_t i = 0; i < profile.lines.size(); ++i)
        if (profile.lines[i].is_section && same_name(profile.lines[i].section, section))
            return i;
    return std::nullopt;
}

// Where a new key of the section starting at `header` goes: after its last
// non-blank line, so blank lines that separate sections stay where they are.
size_t insertion_point(const ProfileFile& profile, size_t header) {
    size_t last = header;
    for (size_t i = header + 1; i < profile.lines.size() && !profile.lines[i].is_section; ++i)
        if (!profile.lines[i].text.trimmed().isEmpty())
            last = i;
    return last + 1;
}

bool holds_line_end(const QString& text) {
    return text.contains(u'\r') || text.contains(u'\n') || text.contains(QChar(u'\0'));
}

bool is_profile_key(const QString& key) {
    // The reader trims a line before it looks at its first character.
    const QString trimmed = key.trimmed();
    return !holds_line_end(key) && !key.contains(u'=') && !trimmed.startsWith(u'[') &&
           !trimmed.startsWith(u';');
}

bool is_profile_section(const QString& section) {
    return !holds_line_end(section) && !section.contains(u']');
}

// Adds `text` as a line at `at`. A line added after a last line that has no
// line end gives it one and goes without, so the file still ends as it did.
void insert_line(ProfileFile& profile, size_t at, const QString& text) {
    ProfileLine line = parse_line(text);
    line.end = profile.newline;
    if (at == profile.lines.size() && at > 0 && profile.lines.back().end.isEmpty())
        std::swap(line.end, profile.lines.back().end);
    profile.lines.insert(profile.lines.begin() + static_cast<std::ptrdiff_t>(at), line);
}

bool save(const QString& path, const ProfileFile& profile) {
    QString text;
    for (const ProfileLine& line : profile.lines)
        text += line.text + line.end;
    return write_file_atomically(path, encode_text(text, profile.encoding));
}

} // namespace

QString read_profile_string(const QString& file, const QString& section, const QString& key,
                            const QString& default_value) {
    QMutexLocker lock(&profile_mutex);
    const auto profile = load(file);
    if (!profile)
        return default_value;
    const auto entry = find_entry(*profile, section.trimmed(), key.trimmed());
    return entry ? profile->lines[*entry].value : default_value;
}

bool is_profile_value(const QString& value) {
    return !holds_line_end(value);
}

int write_profile_string(const QString& file, const QString& section_name, const QString& key_name,
                         const QString& value) {
    if (!is_profile_section(section_name) || !is_profile_key(key_name) || !is_profile_value(value))
        return -1;
    // The file's names are read trimmed, so names are matched and written so.
    const QString section = section_name.trimmed();
    const QString key = key_name.trimmed();
    QMutexLocker lock(&profile_mutex);
    ProfileFile profile = load(file).value_or(ProfileFile{});
    const QString entry_text = key + u'=' + value;
    if (const auto entry = find_entry(profile, section, key)) {
        ProfileLine& line = profile.lines[*entry];
        // Keep the key as the file spells it; only the value changes.
        line.text = line.text.left(line.text.indexOf(u'=') + 1) + value;
        line.value = value;
    } else if (const auto header = find_section(profile, section)) {
        insert_line(profile, insertion_point(profile, *header), entry_text);
    } else {
        // A new section ends the file with a line end.
        if (!profile.lines.empty() && profile.lines.back().end.isEmpty())
            profile.lines.back().end = profile.newline;
        std::vector<QString> added;
        if (!profile.lines.empty() && !profile.lines.back().text.trimmed().isEmpty())
            added.push_back(QString());
        added.push_back(u'[' + section + u']');
        added.push_back(entry_text);
        for (const QString& text : added)
            insert_line(profile, profile.lines.size(), text);
    }
    return save(file, profile) ? 1 : -1;
}

QStringList profile_section_names(const QString& file) {
    QMutexLocker lock(&profile_mutex);
    QStringList names;
    if (const auto profile = load(file))
        for (const ProfileLine& line : profile->lines)
            if (line.is_section)
                names << line.section;
    return names;
}
