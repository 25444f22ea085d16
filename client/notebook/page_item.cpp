/*
 * Reads a save request off a clicked element, then builds the notebook item from the page's answer
 * about the element it names.
 */
#include "client/notebook/page_item.h"

std::optional<QString> saved_item_id(const platform::PageElement& clicked) {
    if (clicked.attribute(QStringLiteral("qocommand")).value_or(QString()).toLower() !=
        u"save_syntax")
        return std::nullopt;
    // A save command without "ptabid" yields an empty id, not nothing.
    return clicked.attribute(QStringLiteral("ptabid")).value_or(QString());
}

std::optional<notebook_item> notebook_item_of(const platform::PageAnswer& answer) {
    // An answer that is no map converts to an empty one, so the test below covers it too.
    const QVariantMap element = answer.value.toMap();
    if (!answer.page || element.isEmpty())
        return std::nullopt;
    const QVariantMap attributes = element.value(QStringLiteral("attributes")).toMap();
    return notebook_item{attributes.value(QStringLiteral("chinese")).toString(),
                         attributes.value(QStringLiteral("version")).toString(),
                         element.value(QStringLiteral("html")).toString()};
}
