/*
 * Keeps registry keys and values in an INI file through the profile functions. Reads go through
 * stored_value(), which turns an absent value into a mark the readers test for; writes first make
 * the file's folder, then store text. The file's path is worked out anew on each use, so a change
 * of the environment variable counts from the next call.
 */
#include "platform/core/registry.h"

#include "platform/core/profile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

constexpr QLatin1String number_prefix("dword:");

// A value that is absent reads as this; no stored text can contain it.
constexpr char missing[] = "\n";

QString stored_value(const QString& key, const QString& value_name) {
    return read_profile_string(registry_file(), key, value_name, missing);
}

} // namespace

QString registry_file() {
    const QString configured = qEnvironmentVariable("MORIVANTA_REGISTRY");
    if (!configured.isEmpty())
        return configured;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/morivanta/registry.ini");
}

int registry_read(const QString& key, const QString& value_name, QString& value) {
    const QString stored = stored_value(key, value_name);
    if (stored == missing)
        return -1;
    // A number read as text loses its prefix: "dword:7" gives "7".
    value = stored.startsWith(number_prefix) ? stored.mid(number_prefix.size()) : stored;
    return 1;
}

int registry_read(const QString& key, const QString& value_name, long& value) {
    const QString stored = stored_value(key, value_name);
    bool ok = false;
    const long number = stored.mid(number_prefix.size()).toLong(&ok);
    // Both the prefix and a whole number are required. "3.0" has no prefix, nor has the mark for
    // an absent value, so both return -1 before `value` is touched.
    if (!stored.startsWith(number_prefix) || !ok)
        return -1;
    value = number;
    return 1;
}

int registry_write_number(const QString& key, const QString& value_name, unsigned long value) {
    QDir().mkpath(QFileInfo(registry_file()).absolutePath());
    return write_profile_string(registry_file(), key, value_name,
                                QString(number_prefix) + QString::number(value));
}

int registry_write_string(const QString& key, const QString& value_name, const QString& value) {
    QDir().mkpath(QFileInfo(registry_file()).absolutePath());
    return write_profile_string(registry_file(), key, value_name, value);
}

int registry_get_subkeys(const QString& key, QStringList& subkeys) {
    // The closing backslash makes whole path parts match: "Car" does not find "Cards".
    const QString prefix = key.endsWith(u'\\') ? key : key + u'\\';
    bool key_exists = false;
    QStringList found;
    for (const QString& section : profile_section_names(registry_file())) {
        // With a backslash added, the key's own section matches too, so a key without subkeys
        // still exists.
        if (!(section + u'\\').startsWith(prefix, Qt::CaseInsensitive))
            continue;
        key_exists = true;
        // For the prefix "A\", the section "A\Pad\Deep" gives "Pad", listed once however many
        // sections lie below it; the key's own section gives an empty name.
        const QString child = section.mid(prefix.size()).section(u'\\', 0, 0);
        if (!child.isEmpty() && !found.contains(child, Qt::CaseInsensitive))
            found << child;
    }
    if (!key_exists)
        return -1;
    subkeys = found;
    return 1;
}
