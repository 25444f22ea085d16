#pragma once

#include "platform/web/lesson_page_view.h"

#include <QString>
#include <functional>

// How the sentence exercises use their page: the calls they make into the
// sentence page template, loading it with its data, and which sentence a
// click landed in.

// The page calls; row r is the sentence "s" + r.
QString stens_action(int row);
QString stens_position(int row, int position);
QString stens_reset(int row);
QString stens_action_rec(int row);
// kind "PY" pinyin, "ZW" Chinese text, "WW" translation.
QString stens_show_state(const QString& kind, bool shown);
// The call of a display switch of the reading windows: the kind "pinyin",
// "chinese" or "version" in any letter case, shown when the state is "true"
// in any letter case; empty for any other kind.
QString display_switch_call(const QString& strtype, const QString& strstate);

// Shows the template (a page of Resource/xmlparse/) with its data file in
// the view, letting it read the lesson folder (role pictures), the
// templates and the user's temporary folder (the data) and nothing else.
void show_sentence_page(platform::LessonPageView& view, const QString& lessondir,
                        const QString& page_template, const QString& data_file);

// The sentence row a click in the page concerns: the "stensid" of the
// element holding the start of the selection (the caret's for a plain
// click, so a drag names the sentence it starts in), or of the element
// selected for "Control"; that element alone, not its ancestors. The value
// without its first character is the row; 0 when there is none or it is not
// a row from 1 to `rows`.
int clicked_sentence(const platform::PageClick& click, int rows);
