#include "platform/core/plain_name.h"

#include <algorithm>
#include <type_traits>

namespace {

// Every unit of a longer UTF-8 or UTF-16 sequence is 0x80 or above, so
// units compare as characters do.
template <class Unit> bool is_plain(const Unit* begin, const Unit* end) {
    const auto units = end - begin;
    if (units == 0 || (units <= 2 && std::all_of(begin, end, [](Unit c) { return c == '.'; })))
        return false;
    return std::none_of(begin, end, [](Unit c) {
        const auto code = static_cast<std::make_unsigned_t<Unit>>(c);
        return code == '/' || code == '\\' || code == ':' || code < 0x20 || code == 0x7F;
    });
}

} // namespace

bool is_plain_folder_name(std::string_view id) {
    return is_plain(id.data(), id.data() + id.size());
}

// Without a UTF-8 copy: the tree asks this of every folder of a library.
bool is_plain_folder_name(const QString& id) {
    return is_plain(id.utf16(), id.utf16() + id.size());
}
