#pragma once

#include "platform/core/data_table.h"

#include <QByteArray>
#include <QString>

// What the new-words book writes for its page: the lesson's new-word list
// as the page data "newword.xml", and the script that tells the page which
// word to open at.

// The columns of the lesson's "jresourcefile/newwordfile.txt", in file
// order: the word, its pinyin, part of speech and translation, its two
// animations and its sound (file names inside the lesson folder).
platform::DataTable make_new_word_list();

// The page data: a UTF-16 document (with its byte order mark) whose root
// "syntaxs" holds one empty "syntax" element per row, in row order, each
// with the seven attributes chinese, pinyin, version, cixing, swf1, swf2,
// soundfile in this order; values lose the blanks at both ends, a null cell
// is the empty text.
QByteArray new_word_page_xml(const platform::DataTable& list);

// The text of "openinfo.js": the word id, without the blanks at its ends,
// as a script string in the variable m_wordid.
QString word_start_script(const QString& wordid);
