#pragma once

#include <QString>
#include <optional>
#include <vector>

// A lesson's sentences and roles as the sentence exercises read them from
// the lesson's tab-separated sentence and role files. A field the line does
// not carry is null.
struct lesson_sentence {
    std::optional<QString> m_chinese;
    std::optional<QString> m_soundfile; // relative to the lesson folder
    std::optional<QString> m_partid;    // the speaking role
    std::optional<QString> m_pinyin;
    std::optional<QString> m_english;
};

struct lesson_role {
    std::optional<QString> m_partid;
    std::optional<QString> m_name;
    std::optional<QString> m_image; // relative to the lesson folder
};

// The sentences in file order (row r is sentence r + 1); empty when the file
// is missing or has none. lessondir ends in "/".
std::vector<lesson_sentence> read_lesson_sentences(const QString& lessondir);
std::vector<lesson_role> read_lesson_roles(const QString& lessondir);

// The picture of the role `partid`: the path of the existing file when the
// roles hold exactly one row with that id and it names a picture; otherwise
// empty. Ids are compared as they stand.
QString role_picture(const QString& lessondir, const std::vector<lesson_role>& roles,
                     const std::optional<QString>& partid);

// How the role `partid` is shown. With exactly one role of that id: found,
// its name (empty when it has none) and its picture (as role_picture).
// Otherwise: not found, the id itself as the name (empty for no id) and no
// picture.
struct role_display {
    bool found = false;
    QString name;
    QString picture;
};
role_display show_role(const QString& lessondir, const std::vector<lesson_role>& roles,
                       const std::optional<QString>& partid);

// The sentence's sound file inside the lesson folder when it exists;
// otherwise empty.
QString sentence_sound(const QString& lessondir, const lesson_sentence& sentence);
