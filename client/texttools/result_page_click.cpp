/*
 * Turns a click into an action, first by the selected text, then by one element's attributes; an
 * unknown selection type gives the default action, which is none.
 */
#include "client/texttools/result_page_click.h"

#include "platform/web/lesson_page_view.h"

result_page_action result_page_click_action(const platform::PageClick& click) {
    using kind = result_page_action::kind;
    const platform::PageElement* element = nullptr;
    if (click.selection == u"None" || click.selection == u"Text") {
        if (!click.text.isEmpty())
            return {kind::movie, click.text};
        element = &click.selection_start;
    } else if (click.selection == u"Control") {
        element = &click.common_parent;
    } else {
        return {};
    }
    // Only letter case is evened out: "SoundOpen" matches, but " soundopen" with its blank matches
    // nothing.
    const QString stype = element->attribute(QStringLiteral("stype")).value_or(QString()).toLower();
    if (stype == u"soundopen")
        return {kind::speak, element->attribute(QStringLiteral("pinyin")).value_or(QString())};
    if (stype == u"flashopen")
        return {kind::movie, element->attribute(QStringLiteral("chinese")).value_or(QString())};
    return {};
}
