#pragma once

#include <QString>
#include <QStringList>

// INI files with the profile semantics the client relies on:
// section and key names match without regard to case or surrounding blanks
// (the file's names are read trimmed), the first match wins,
// anything missing reads as the default, and a write touches only the one
// line it changes (creating the file, section or key when missing).
// Every call goes to the file; nothing is cached.

QString read_profile_string(const QString& file, const QString& section, const QString& key,
                            const QString& default_value);

// 1 on success, -1 when the file cannot be written or when the write would
// change the file's layout: a line break or NUL in any of the three texts
// (it would end the line early and start lines of its own), a key that holds
// "=" or reads as a section header or comment, a section name that holds the
// "]" ending its header. Then the file is left as it was.
int write_profile_string(const QString& file, const QString& section, const QString& key,
                         const QString& value);

// Whether write_profile_string can store `value`: it holds no line break
// and no NUL.
bool is_profile_value(const QString& value);

// The names of the sections of a file, in file order; empty when it is missing.
QStringList profile_section_names(const QString& file);
