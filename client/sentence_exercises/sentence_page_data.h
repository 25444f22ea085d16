#pragma once

#include "client/sentence_exercises/sentence_list.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// The page data of the sentence pages: a `stenslist` document, one `stens`
// element per sentence with the attributes sid ("s" and the row from 1),
// stext, senglish, spinyin and, where the exercise shows role pictures,
// sroleimage; written in UTF-16 behind its declaration.
struct page_sentence {
    QString stext;
    QString senglish;
    QString spinyin;
    std::optional<QString> sroleimage = std::nullopt; // not written when null
};

// Which variant of the data an exercise writes.
struct page_data_options {
    bool traditional = false; // stext in traditional characters
    bool role_images = false; // each sentence carries its role's picture
};

// The sentences as the page shows them. stext is the Chinese text,
// converted when asked; pinyin and translation stay as they are.
std::vector<page_sentence> page_sentences(const QString& lessondir,
                                          const std::vector<lesson_sentence>& sentences,
                                          const std::vector<lesson_role>& roles,
                                          const page_data_options& options);

// The whole file: byte order mark, declaration and document.
QByteArray sentence_page_xml(const std::vector<page_sentence>& sentences);

// Writes the file whole: 1, or 0 when it could not be written (an earlier
// file is then left as it was).
int write_sentence_page(const QString& filename, const std::vector<page_sentence>& sentences);
