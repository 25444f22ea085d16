#include "platform/plain_name.h"

#include <algorithm>

bool is_plain_folder_name(std::string_view id) {
    if (id.empty() || id == "." || id == "..")
        return false;
    // Every byte of a longer UTF-8 sequence is 0x80 or above, so bytes
    // compare as characters do.
    return std::none_of(id.begin(), id.end(), [](unsigned char c) {
        return c == '/' || c == '\\' || c == ':' || c < 0x20 || c == 0x7F;
    });
}

bool is_plain_folder_name(const QString& id) {
    const QByteArray utf8 = id.toUtf8();
    return is_plain_folder_name(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}
