#pragma once

#include "client/app/class_isnconvert.h"
#include "client/texttools/dictionary_search.h"
#include "client/texttools/lookup_table.h"

#include <QByteArray>
#include <QString>
#include <vector>

// The result file of the analysis and the dictionary search, as XML text
// without its declaration: a root `stensroot` (`speak`, `movie`, and the
// keyword of a translation search), one `stens` per word or phrase with a
// running `bookmark`, and one `stensattr` per dictionary row. Attributes
// come from the rows' cells and are left out where a cell is null;
// `english` shows each meaning once (`meanings_once`). A character that
// XML cannot carry is written as U+FFFD. The text is written straight from
// the table's cells: the analysis of a long text makes thousands of
// elements, which a document tree would allocate one by one.

// The analysis: one `stens` per word found, `chinese` from its first row
// (the word as looked up where that row has no phrase), and the row's `big5`
// on each `stensattr`, with `variant` "1" where the row calls itself a
// variant of the word (`names_own_variant`) and `convert` does not take its
// form back to the word (a standard form such as 週 is no variant).
QString analysis_document(const lookup_table& dictionary,
                          const std::vector<std::vector<long>>& words, QStringView key_column,
                          const class_isnconvert& convert);

// The search: one `stens` per run of rows with one phrase (rows whose phrase
// is null or blank are left out), headed as `big5` by the phrase's standard
// traditional form, `convert`'s, where one of its rows writes it so, else by
// the first form its rows give (猫只 as 貓隻), and `media` "1" for a
// one-character phrase on it. A row written otherwise (发's 髮) has its own
// form as `big5`, marked as for the analysis.
QString search_document(const lookup_table& dictionary, const std::vector<long>& rows,
                        search_kind kind, const QString& keyword, const class_isnconvert& convert);

// The file's bytes: UTF-16 with a byte-order mark, the declaration
// "version='1.0' encoding='UTF-16'" first.
QByteArray result_file_bytes(const QString& document);
