/*
 * Lists the voice files of the current folder and keeps the chosen path in a settings file there.
 * Listed entries are written with "\", so they go through native_path before library_exists or
 * another file call can use them.
 */
#include "speech/library_choice.h"

#include "platform/core/profile.h"

#include <QDir>
#include <QFile>

namespace vocalith {

namespace {

// Plain arrays: the engine is built while the library loads, before other
// objects of this library may have been.
constexpr char16_t settings_file[] = u"SpeechDll.ini";
constexpr char16_t settings_section[] = u"system";
constexpr char16_t library_key[] = u"sylib";

} // namespace

std::vector<std::u16string> list_voice_libraries() {
    std::vector<std::u16string> entries;
    const QStringList names =
        QDir::current().entryList({QStringLiteral("*.xssl")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        const std::u16string entry = u".\\" + name.toStdU16String();
        // The two units of ".\" count: a file name of 252 units still fits, one of 253 is passed
        // over and takes no number.
        if (entry.size() > longest_library_entry)
            continue;
        entries.push_back(entry);
        if (entries.size() == most_listed_libraries)
            break;
    }
    return entries;
}

QString native_path(std::u16string_view path) {
    QString native = QString::fromStdU16String(std::u16string(path));
    native.replace(u'\\', u'/');
    return native;
}

bool library_exists(const QString& path) {
    QFile file(path);
    // Opening is the test, so a file that may not be read counts as missing; the destructor closes
    // it again.
    return !path.isEmpty() && file.open(QIODevice::ReadOnly);
}

QString stored_library() {
    return read_profile_string(QString::fromUtf16(settings_file),
                               QString::fromUtf16(settings_section),
                               QString::fromUtf16(library_key), QString());
}

void store_library(const QString& path) {
    write_profile_string(QString::fromUtf16(settings_file), QString::fromUtf16(settings_section),
                         QString::fromUtf16(library_key), path);
}

} // namespace vocalith
