/*
 * Turns one click report into at most one request. The order of the tests matters: a text
 * selection returns before the element's attributes are read.
 */
#include "client/homepage/homepage_click.h"

#include "platform/web/page_click.h"

homepage_action homepage_click_action(const platform::PageClick& click) {
    if (!click.text.isEmpty())
        return {homepage_action::movie, click.text};
    const platform::PageElement element =
        click.selection == u"Control" ? click.common_parent : click.under_pointer();
    // A missing stype becomes an empty string, which matches neither name below and ends in the
    // empty action.
    const QString stype = element.attribute(QStringLiteral("stype")).value_or(QString()).toLower();
    const QString chinese = element.attribute(QStringLiteral("chinese")).value_or(QString());
    if (stype == u"soundopen")
        return {homepage_action::read_aloud, chinese};
    if (stype == u"flashopen")
        return {homepage_action::movie, chinese};
    return {};
}
