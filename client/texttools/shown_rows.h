#pragma once

#include "client/texttools/lookup_table.h"

#include <vector>

// The dictionary rows of a word that the tools show: all but those whose
// meanings only say that the word is a variant of itself
// (`says_only_own_variant`), in the order given.
std::vector<long> shown_rows(const lookup_table& dictionary, const std::vector<long>& rows);
