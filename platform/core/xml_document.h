#pragma once

#include <QString>

// The number of child nodes (of any kind) under the root element of an XML
// file; -1 when the file is missing or does not parse.
int xml_root_child_count(const QString& file);
