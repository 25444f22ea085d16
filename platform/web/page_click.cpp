/*
 * Turns the loosely typed map of a page's report into a PageReport and answers lookups on the
 * elements in it. read_page_report checks the kind and the selection first, then copies the
 * fields, passing each element through element_of. That step lowers tag and attribute names, which
 * the lookup in PageElement relies on.
 */
#include "platform/web/page_click.h"

#include <QStringList>

namespace platform {

namespace {

PageElement element_of(const QVariant& value) {
    const QVariantMap map = value.toMap();
    PageElement element{map.value(QStringLiteral("tag")).toString().toLower(), {}};
    const QVariantMap attributes = map.value(QStringLiteral("attributes")).toMap();
    // Names that differ only in case share one key and the later in map order wins: "HREF" sorts
    // before "href", so the value of "href" stays.
    for (auto attribute = attributes.begin(); attribute != attributes.end(); ++attribute)
        element.attributes.insert(attribute.key().toLower(), attribute.value().toString());
    return element;
}

} // namespace

std::optional<QString> PageElement::attribute(const QString& name) const {
    // Lowering the name matches the keys element_of stored; an attribute with an empty value is
    // still found.
    const auto found = attributes.constFind(name.toLower());
    if (found == attributes.constEnd())
        return std::nullopt;
    return *found;
}

PageElement PageClick::under_pointer() const {
    // front() needs a non-empty list; without pointer elements the result has an empty tag.
    return pointer.isEmpty() ? PageElement() : pointer.front();
}

std::optional<PageElement> PageClick::nearest(const QString& attribute) const {
    for (const PageElement& element : pointer)
        if (element.attribute(attribute))
            return element;
    return std::nullopt;
}

std::optional<PageReport> read_page_report(const QVariantMap& report) {
    const QStringList kinds = {"click", "right"};
    const QStringList selections = {"Text", "Control", "None"};
    PageReport read;
    read.kind = report.value(QStringLiteral("kind")).toString();
    read.click.selection = report.value(QStringLiteral("selection")).toString();
    // The match is case-sensitive, and a missing kind reads as an empty string, so either "Click"
    // or no kind rejects the whole report.
    if (!kinds.contains(read.kind) || !selections.contains(read.click.selection))
        return std::nullopt;
    read.address = QUrl(report.value(QStringLiteral("address")).toString());
    if (read.kind == u"click")
        read.link = QUrl(report.value(QStringLiteral("link")).toString());
    if (read.click.selection == u"Text")
        read.click.text = report.value(QStringLiteral("text")).toString();
    read.click.frame = report.value(QStringLiteral("frame")).toString();
    for (const QVariant& element : report.value(QStringLiteral("pointer")).toList())
        read.click.pointer.append(element_of(element));
    read.click.selection_start = element_of(report.value(QStringLiteral("start")));
    read.click.common_parent = element_of(report.value(QStringLiteral("common")));
    read.click.active = element_of(report.value(QStringLiteral("active")));
    return read;
}

} // namespace platform
