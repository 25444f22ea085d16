#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <optional>

namespace platform {

// One element of a page as a report carries it: its tag name in lower case
// (empty when there is no such element) and its attributes, named in lower
// case.
struct PageElement {
    QString tag;
    QMap<QString, QString> attributes;

    // The attribute, or nothing when the element has none of that name.
    std::optional<QString> attribute(const QString& name) const;
    bool operator==(const PageElement&) const = default;
};

// What a page reported about a learner's left click or right-button press.
// Each caller picks what it needs.
struct PageClick {
    // "Text" when a range of the page is selected, "Control" when the click
    // selected a picture or a form control (the element itself), "None" for a
    // caret or nothing.
    QString selection;
    // The selected text, at most its first 4,096 characters (a page could
    // select any amount); empty unless the selection is "Text".
    QString text;
    // The name of the frame the click happened in; empty for the page itself.
    QString frame;
    // The element under the pointer first, then its ancestors outwards.
    QList<PageElement> pointer;
    // The element holding the start of the selection (for a caret, the
    // caret's element; for "Control", the element selected).
    PageElement selection_start;
    // The innermost element holding the whole selection ("Control": the
    // element selected).
    PageElement common_parent;
    // The frame's focused element (its body when no control has the focus).
    PageElement active;

    PageElement under_pointer() const;
    // The nearest element, from the one under the pointer outwards, that
    // carries the attribute.
    std::optional<PageElement> nearest(const QString& attribute) const;
};

// A report of the page click bridge as the host reads it: a left click
// ("click") or a right-button press ("right"), the address of the frame that
// reported it, the web link a left click followed (empty for none) and what
// the click concerns.
struct PageReport {
    QString kind;
    QUrl address;
    QUrl link;
    PageClick click;
};

// The report, or nothing when its kind or selection type is none the bridge
// sends; a field that is missing or of another type reads empty.
std::optional<PageReport> read_page_report(const QVariantMap& report);

} // namespace platform
