#pragma once

#include <QString>
#include <QStringList>

// A stand-in for the system registry: an INI file whose sections are key
// paths ("HKEY_LOCAL_MACHINE\Software\..."), matched without regard to case.
// String values are stored as they are, numbers as "dword:<decimal>".
// The file is $MORIVANTA_REGISTRY, or registry.ini in the user's
// configuration folder for this system.

QString registry_file();

// 1 with the value in `value`; -1 when the key or value is missing, and then
// `value` is left as it was.
int registry_read(const QString& key, const QString& value_name, QString& value);
int registry_read(const QString& key, const QString& value_name, long& value);
// 1 on success, -1 when the registry file cannot be written.
int registry_write_number(const QString& key, const QString& value_name, unsigned long value);
int registry_write_string(const QString& key, const QString& value_name, const QString& value);
// The names of the key's immediate subkeys, in file order; 1 (with an empty
// list for a key without subkeys), or -1 when the key does not exist.
int registry_get_subkeys(const QString& key, QStringList& subkeys);
