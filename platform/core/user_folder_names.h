#pragma once

#include <QString>
#include <QStringList>
#include <string_view>

// The names the programs give their own files and folders in a user's
// folder and below it. The lessons live beside them, each in a folder named
// by its id, so a lesson id may never be one of them: installing or deleting
// the lesson would replace or remove the learner's own files.
namespace user_folder_names {

// The per-user settings file.
constexpr const char* settings_file = "user.vxdb";
// The syntax notebook.
constexpr const char* syntax_notebook = "syntax_lib";
// The user's temporary and download folders.
constexpr const char* temp_folder = "temp";
constexpr const char* download_folder = "download";
// The download queue file of the download folder.
constexpr const char* queue_file = "Downloading.txt";
// The claim of the learner's running client (see LearnerClaim).
constexpr const char* client_claim = "client.lock";
// The folder of the learner's own recordings of a lesson's new words, in the
// lesson's folder, and their list beside it.
constexpr const char* own_recordings = "_self_newword";
constexpr const char* own_recordings_list = "_self_newword.ini";
// The extension of the lesson lists, and of a lesson list still being
// written.
constexpr const char* lesson_list_extension = ".vxmi";
constexpr const char* partial_lesson_list_extension = ".vxemp";

// Letter case is ignored below, since the lesson lists are found so and a
// user folder may lie on a file system that ignores it too.

// Whether `name` is one of the file and folder names above.
bool is_own_name(const QString& name);

// Whether `name` ends in one of the two lesson list extensions.
bool is_lesson_list_name(const QString& name);

// What the learner made in a lesson's folder, which a lesson installed again
// keeps and a pack never brings: the own recordings and their list.
QStringList learner_lesson_files();

} // namespace user_folder_names

// Whether `id` can name a lesson folder in a user's folder: a plain folder
// name (`is_plain_folder_name`) that does not start with "." (the hidden
// names of unpacks under way), is no own name and names no lesson list. The
// 8-bit form takes UTF-8.
bool is_lesson_id(const QString& id);
bool is_lesson_id(std::string_view id);
