#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// A local page and the parts it reads after the "#" of its address. Each
// part is percent-encoded and "|" joins them, so a part may hold any
// character, "|", "#" and "%" included; the page's script decodes them.
struct PageAddress {
    PageAddress(const QString& page = QString(), const QStringList& parts = QStringList())
        : page(page), parts(parts) {}
    bool operator==(const PageAddress&) const = default;

    QString page;
    QStringList parts;
};

// The text after the "#": the parts, each percent-encoded, joined by "|".
QString page_fragment(const QStringList& parts);

} // namespace platform
