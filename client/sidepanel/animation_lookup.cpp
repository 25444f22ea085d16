/*
 * Looks a text up in one of two index tables, then unpacks the movie its row leads to from the
 * matching zip archive. The tables must be loaded before the first lookup, since an empty one
 * finds nothing. The archive names are globals read anew at each extraction. Both extractions end
 * in extract_entry, where an empty path means there is no movie to play.
 */
#include "client/sidepanel/animation_lookup.h"

#include "client/app/globals.h"
#include "client/app/text_files.h"
#include "client/app/workpaths.h"
#include "platform/core/archive.h"
#include "platform/core/files.h"

namespace {

void load_index(platform::DataTable& index, const QString& name) {
    const QString path = animation_resource(name);
    if (file_exists(path))
        index.import_text(filereadtxt(path));
}

// Entries are extracted under their own name into the temporary folder, so
// only a plain file name may come out of an index.
QString extract_entry(const QString& archive, const QString& entry) {
    if (!is_plain_folder_name(entry))
        return QString();
    // The path is joined without a separator, so getworkpath has to end in one.
    const QString file = getworkpath(QStringLiteral("curuser.temp")) + entry;
    return extract_archive_entry(archive, entry, file) == 1 ? file : QString();
}

} // namespace

void load_animation_indexes(animation_indexes& indexes) {
    load_index(indexes.dw_zk, writezk_file);
    load_index(indexes.dw_movielist, moviezk_file);
}

QString animation_resource(const QString& name) {
    return getappresdir() + QStringLiteral("dictionary/") + name;
}

long find_animation(const platform::DataTable& index, const QString& text) {
    const int chinese = index.column_number(QStringLiteral("chinese"));
    // Column numbers start at 1 but a row's fields at 0, hence the minus one; row numbers start at
    // 1 too, which leaves 0 for "none".
    return index.find([&](const platform::DataTable::Row& row) { return row[chinese - 1] == text; },
                      1, index.row_count());
}

QString extract_stroke_animation(const animation_indexes& indexes, const QString& c, QString* swf) {
    const long row = find_animation(indexes.dw_zk, c);
    if (row == 0)
        return QString();
    *swf = indexes.dw_zk.text(row, QStringLiteral("swf"));
    return extract_entry(animation_resource(write_file), *swf);
}

int extract_word_animation(const animation_indexes& indexes, const QString& tword, QString* file) {
    // Cleared first, so that an early return leaves no path from a former call.
    file->clear();
    if (tword.trimmed().isEmpty())
        return 0;
    const long row = find_animation(indexes.dw_movielist, tword);
    // A text without a row still gives 1, so a caller must test the file and not the result.
    if (row == 0)
        return 1;
    const QString id = indexes.dw_movielist.text(row, QStringLiteral("id"));
    if (id.trimmed().isEmpty())
        return 0;
    const QString extracted =
        extract_entry(animation_resource(movie_file), id + QStringLiteral(".swf"));
    if (!extracted.isEmpty() && file_exists(extracted))
        *file = extracted;
    return 1;
}
