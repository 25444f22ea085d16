#pragma once

#include "client/notebook/syntax_notebook.h"
#include "platform/web/lesson_page_view.h"

#include <optional>

// What the pages that offer items for the notebook (the syntax exercise,
// the new-words book) share: an element carrying the command "save_syntax"
// saves the page element that its "ptabid" names.

// The id of the item a clicked element asks to save: its "ptabid" when it
// carries the command "save_syntax" in any letter case; nothing otherwise.
std::optional<QString> saved_item_id(const platform::PageElement& clicked);

// The item as the page answered for its element; nothing when there was no
// page or no such element.
std::optional<notebook_item> notebook_item_of(const platform::PageAnswer& answer);
