/*
 * Writes a lesson to disk and copies folders. write_lesson_folder empties the target, makes its
 * subfolder, then writes the texts, pictures, sounds and word movies in that order, returning at
 * the first failure with a message and leaving the files written so far. Speech and stroke drawing
 * come in as the callbacks say and animate, so this code needs neither a voice nor stroke data of
 * its own.
 */
#include "tools/course/course_writer.h"

#include "tools/course/lesson_files.h"
#include "tools/course/lesson_page.h"
#include "tools/course/pictures.h"

#include <QDir>
#include <QDirIterator>
#include <QSaveFile>

namespace course {

// QSaveFile writes to a temporary file and puts it in place on commit, so after a failed or short
// write an older file at `path` is still whole. The folder must exist already.
bool write_file(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

bool copy_folder(const QString& from, const QString& to) {
    if (QDir(to).exists() && !QDir(to).removeRecursively())
        return false;
    // Lists files only, so a folder without files in it is not made in the copy.
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target))
            return false;
    }
    return true;
}

QString write_lesson_folder(const Course& course, const Material& material, const Lesson& lesson,
                            const QString& folder, const Say& say, const Animate& animate) {
    if (QDir(folder).exists() && !QDir(folder).removeRecursively())
        return QStringLiteral("cannot empty ") + folder;
    // Makes the lesson folder and its subfolder in one call; the writes below create no folders.
    if (!QDir().mkpath(folder + QStringLiteral("jresourcefile")))
        return QStringLiteral("cannot make ") + folder;

    const QList<std::pair<QString, QByteArray>> texts = {
        {QStringLiteral("main.html"), lesson_page(course, material, lesson)},
        {QStringLiteral("version.ini"), version_ini()},
        {QStringLiteral("syntax.xml"), syntax_xml(lesson)},
        {QStringLiteral("exercise.xml"), exercise_xml(lesson)},
        {QStringLiteral("style.ini"), style_ini()},
        {QStringLiteral("jresourcefile/sentsfile.txt"), sentence_list(lesson)},
        {QStringLiteral("jresourcefile/rolefile.txt"), role_list(course, lesson)},
        {QStringLiteral("jresourcefile/newwordfile.txt"), new_word_list(lesson)}};
    for (const auto& [name, bytes] : texts)
        if (!write_file(folder + name, bytes))
            return QStringLiteral("cannot write ") + folder + name;

    QList<std::pair<QString, QImage>> pictures = {{background_picture(), draw_background()}};
    for (const Role* role : lesson_roles(course, lesson))
        pictures.append({role_picture(role->key), draw_role_picture(*role)});
    for (const auto& [name, image] : pictures)
        if (!image.save(folder + name, "PNG"))
            return QStringLiteral("cannot write ") + folder + name;

    QList<std::pair<QString, QString>> sounds;
    for (qsizetype i = 0; i < lesson.lines.size(); ++i)
        sounds.append({sentence_sound(i + 1), lesson.lines[i].chinese});
    for (qsizetype i = 0; i < lesson.words.size(); ++i)
        sounds.append({word_sound(i + 1), lesson.words[i].chinese});
    for (const auto& [name, text] : sounds)
        if (!say(folder + name, text))
            return QStringLiteral("cannot speak ") + folder + name;

    for (qsizetype i = 0; i < lesson.words.size(); ++i) {
        // Unlike say, animate hands back bytes instead of writing a file, so nothing from it and a
        // failed write get separate messages.
        const std::optional<QByteArray> movie = animate(lesson.words[i].chinese);
        if (!movie)
            return QStringLiteral("no strokes for ") + lesson.words[i].chinese;
        if (!write_file(folder + word_movie(i + 1), *movie))
            return QStringLiteral("cannot write ") + folder + word_movie(i + 1);
    }
    return {};
}

} // namespace course
