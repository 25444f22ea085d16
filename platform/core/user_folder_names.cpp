/*
 * Tells lesson ids from names that serve another purpose in a user's folder. Both forms of
 * `is_lesson_id` go through one chain of tests, where the first failure refuses the id.
 */
#include "platform/core/user_folder_names.h"

#include "platform/core/plain_name.h"

namespace user_folder_names {

bool is_own_name(const QString& name) {
    for (const char* own : {settings_file, syntax_notebook, temp_folder, download_folder,
                            queue_file, client_claim, own_recordings})
        if (name.compare(QLatin1String(own), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool is_lesson_list_name(const QString& name) {
    // A name that is nothing but the extension counts too.
    return name.endsWith(QLatin1String(lesson_list_extension), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String(partial_lesson_list_extension), Qt::CaseInsensitive);
}

QStringList learner_lesson_files() {
    return {QLatin1String(own_recordings), QLatin1String(own_recordings_list)};
}

} // namespace user_folder_names

bool is_lesson_id(const QString& id) {
    return is_plain_folder_name(id) && !id.startsWith(QLatin1Char('.')) &&
           !user_folder_names::is_own_name(id) && !user_folder_names::is_lesson_list_name(id);
}

bool is_lesson_id(std::string_view id) {
    // The size is passed along because a `string_view` need not end in a zero byte.
    return is_lesson_id(QString::fromUtf8(id.data(), qsizetype(id.size())));
}
