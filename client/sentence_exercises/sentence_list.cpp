/*
 * Reads a lesson's sentence and role files into plain structs and looks up roles, pictures and
 * sounds for them. Both readers go through imported(), which names the columns by position. Both
 * role lookups go through only_role(), and pictures and sounds alike through
 * existing_lesson_file(), so a path that comes back names a file that existed at that moment.
 * Nothing is kept between calls.
 */
#include "client/sentence_exercises/sentence_list.h"

#include "client/app/text_files.h"
#include "client/app/workpaths.h"
#include "client/lesson_files/lesson_files.h"
#include "platform/core/data_table.h"

#include <QFileInfo>

namespace {

platform::DataTable imported(const QString& lessondir, const QString& kind,
                             const QStringList& columns) {
    platform::DataTable table(columns);
    table.import_text(filereadtxt(getlessondatafileaddr(lessondir, kind)));
    return table;
}

// The lesson's file of that name when it is there.
QString existing_lesson_file(const QString& lessondir, const std::optional<QString>& name) {
    if (!name)
        return QString();
    const QString path = lesson_file(lessondir, *name);
    // isFile() turns away a folder, which would pass a plain check for an existing path.
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

// The one role of that id; null when there is none or more than one.
const lesson_role* only_role(const std::vector<lesson_role>& roles,
                             const std::optional<QString>& partid) {
    if (!partid)
        return nullptr;
    const lesson_role* match = nullptr;
    for (const lesson_role& role : roles) {
        // A role without an id never matches here, since an unset optional differs from a set one.
        if (role.m_partid != partid)
            continue;
        // A second match ends the search with none: ids A, B, C, C give a role for A but null for
        // C.
        if (match)
            return nullptr;
        match = &role;
    }
    return match;
}

} // namespace

std::vector<lesson_sentence> read_lesson_sentences(const QString& lessondir) {
    const platform::DataTable table =
        imported(lessondir, QStringLiteral("stens"),
                 {"m_chinese", "m_soundfile", "m_partid", "m_pinyin", "m_english"});
    std::vector<lesson_sentence> sentences;
    // Rows and items count from 1, and the items follow the member order of lesson_sentence, so
    // the column list, the items and the struct have to change together.
    for (long r = 1; r <= table.row_count(); ++r)
        sentences.push_back({table.item(r, 1), table.item(r, 2), table.item(r, 3), table.item(r, 4),
                             table.item(r, 5)});
    return sentences;
}

std::vector<lesson_role> read_lesson_roles(const QString& lessondir) {
    const platform::DataTable table =
        imported(lessondir, QStringLiteral("role"), {"m_partid", "m_name", "m_image"});
    std::vector<lesson_role> roles;
    for (long r = 1; r <= table.row_count(); ++r)
        roles.push_back({table.item(r, 1), table.item(r, 2), table.item(r, 3)});
    return roles;
}

QString role_picture(const QString& lessondir, const std::vector<lesson_role>& roles,
                     const std::optional<QString>& partid) {
    const lesson_role* match = only_role(roles, partid);
    return match ? existing_lesson_file(lessondir, match->m_image) : QString();
}

role_display show_role(const QString& lessondir, const std::vector<lesson_role>& roles,
                       const std::optional<QString>& partid) {
    const lesson_role* match = only_role(roles, partid);
    if (!match)
        return {.found = false, .name = partid.value_or(QString()), .picture = QString()};
    return {.found = true,
            .name = match->m_name.value_or(QString()),
            .picture = existing_lesson_file(lessondir, match->m_image)};
}

QString sentence_sound(const QString& lessondir, const lesson_sentence& sentence) {
    return existing_lesson_file(lessondir, sentence.m_soundfile);
}
