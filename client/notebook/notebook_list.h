#pragma once

#include "platform/core/data_table.h"

#include <QString>

// The learner's syntax notebook list "syntaxlist.txt": one line per saved
// item, five tab-separated fields and no heading, UTF-8 with LF line ends.
// Every writer and reader of the notebook goes through these functions.

// The columns of the list, in file order: the item's Chinese text (the key
// of the duplicate test), its translation, its page file in the notebook
// folder, a date nothing writes, and the type, always "0".
platform::DataTable make_notebook_list();

// Loads the list file into `list`, replacing its rows. A missing file is an
// empty notebook; false when the file is there but cannot be read as text.
bool read_notebook_list(const QString& path, platform::DataTable& list);

// The list as the file holds it; null cells are empty fields.
QByteArray notebook_list_bytes(const platform::DataTable& list);

// A field as the list keeps it: tabs and line breaks become spaces, so that
// the text stays one field of one row.
QString notebook_field(const QString& text);

// Whether a page name of the list names an HTML file directly inside the
// notebook folder: pages named otherwise are neither opened nor deleted, so
// a damaged row never reaches the list file or anything outside.
bool is_notebook_page_name(const QString& name);
