#pragma once

#include "platform/core/data_table.h"

#include <QString>

// The side panel's animations: the stroke-order movie of a character and the
// word movie of a text, found by plain equality in the two index files of
// Resource/dictionary/ and taken out of their zip archives into the current
// user's temporary folder, where the caller deletes them once played.

struct animation_indexes {
    platform::DataTable dw_zk{
        {QStringLiteral("id"), QStringLiteral("chinese"), QStringLiteral("swf")}};
    platform::DataTable dw_movielist{{QStringLiteral("id"), QStringLiteral("chinese")}};
};

// Reads the index files that `writezk_file` and `moviezk_file` name; a
// missing file leaves its index empty.
void load_animation_indexes(animation_indexes& indexes);

// Resource/dictionary/ followed by `name`.
QString animation_resource(const QString& name);

// The first row whose `chinese` equals `text`; 0 when none does.
long find_animation(const platform::DataTable& index, const QString& text);

// The stroke-order movie of the character `c`, taken out of the archive
// that `write_file` names: the extracted file, or the empty text when the
// character has no row or the extraction failed. `swf` receives the row's
// entry name when a row is found. The archive's presence is the caller's
// test.
QString extract_stroke_animation(const animation_indexes& indexes, const QString& c, QString* swf);

// The word movie of `tword`, taken out of the archive that `movie_file`
// names. 0 when `tword` is blank or its row has a blank id, else 1; `file`
// receives the extracted file when it exists, else the empty text.
int extract_word_animation(const animation_indexes& indexes, const QString& tword, QString* file);
