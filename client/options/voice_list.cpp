#include "client/options/voice_list.h"

#include "client/app/declared_functions.h"

#include <cstring>

namespace {

// The header is packed, so a name is copied out before it is read.
QString name_of(const void* field) {
    uint16_t codes[std::size(whcfhead{}.m_cnname)];
    std::memcpy(codes, field, sizeof codes);
    return uchartostring(codes);
}

} // namespace

QString uchartostring(const uint16_t* m_uchar, std::size_t count) {
    QString text;
    for (std::size_t i = 0; i < count && m_uchar[i] != 0; ++i)
        text += QChar(m_uchar[i]);
    return text;
}

voice_list installed_voices() {
    voice_list list;
    const int count = getlibcount();
    QString current;
    getcurrentlib(current);
    for (int i = 1; i <= count; ++i) {
        const auto library = static_cast<uint16_t>(i);
        whcfhead head{};
        if (getlibinfo(library, head) != 1)
            continue;
        QString path;
        getlibfilename(library, path);
        if (path.compare(current, Qt::CaseInsensitive) == 0)
            list.current = static_cast<int>(list.items.size());
        list.items.push_back({library, name_of(head.m_cnname) + u'-' + name_of(head.m_enname)});
    }
    // With none chosen, or the chosen one gone, the speech library reads
    // with the first it lists.
    if (list.current < 0 && !list.items.empty() && list.items.front().library == 1)
        list.current = 0;
    return list;
}

void choose_voice(uint16_t library) {
    whcfhead head{};
    if (getlibinfo(library, head) != 1)
        return;
    QString path;
    getlibfilename(library, path);
    setlib(path);
}
