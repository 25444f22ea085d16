#pragma once

#include <QString>
#include <string_view>

// Whether an id (a user's, a lesson's, a download item's) can name a file or
// folder inside a folder of ours: not empty, not "." or "..", and free of path
// separators, ":" and control characters. The 8-bit form takes UTF-8.
bool is_plain_folder_name(std::string_view id);
bool is_plain_folder_name(const QString& id);
inline bool is_plain_folder_name(const char* id) {
    return is_plain_folder_name(std::string_view(id));
}
