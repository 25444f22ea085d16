#pragma once

#include <QString>
#include <QStringList>

// INI files with the profile semantics the client was written against:
// section and key names match without regard to case, the first match wins,
// anything missing reads as the default, and a write touches only the one
// line it changes (creating the file, section or key when missing).
// Every call goes to the file; nothing is cached.

QString read_profile_string(const QString& file, const QString& section, const QString& key,
                            const QString& default_value);

// 1 on success, -1 when the file cannot be written.
int write_profile_string(const QString& file, const QString& section, const QString& key,
                         const QString& value);

// The names of the sections of a file, in file order; empty when it is missing.
QStringList profile_section_names(const QString& file);
