/*
 * Builds the script calls sent into the sentence page, loads that page and works out which row a
 * click in it concerns. Both directions use the same ids, "s" followed by the row: the call
 * builders write them and clicked_sentence() takes them apart.
 */
#include "client/sentence_exercises/sentence_page.h"

#include "client/app/workpaths.h"

namespace {

// For "StensAction" and row 3 the call is StensAction('s3');
QString sid_call(const char* function, int row) {
    return QStringLiteral("%1('s%2');").arg(QLatin1String(function)).arg(row);
}

} // namespace

QString stens_action(int row) {
    return sid_call("StensAction", row);
}

QString stens_position(int row, int position) {
    return QStringLiteral("StensPosition('s%1','%2');").arg(row).arg(position);
}

QString stens_reset(int row) {
    return sid_call("StensReset", row);
}

QString stens_action_rec(int row) {
    return sid_call("StensActionRec", row);
}

QString stens_show_state(const QString& kind, bool shown) {
    return QStringLiteral("StensShowState('%1',%2);").arg(kind, shown ? "1" : "0");
}

QString display_switch_call(const QString& strtype, const QString& strstate) {
    static const std::pair<const char*, const char*> kinds[] = {
        {"pinyin", "PY"}, {"chinese", "ZW"}, {"version", "WW"}};
    const QString kind = strtype.toLower();
    // "Pinyin" with "TRUE" gives StensShowState('PY',1); while "chinese" with "yes" gives
    // StensShowState('ZW',0); because a state other than "true" hides.
    for (const auto& [name, code] : kinds)
        if (kind == QLatin1String(name))
            return stens_show_state(QLatin1String(code), strstate.toLower() == u"true");
    return QString();
}

void show_sentence_page(platform::LessonPageView& view, const QString& lessondir,
                        const QString& page_template, const QString& data_file) {
    // The folders are set before navigating, so the page can already read them when it starts to
    // load.
    view.set_bridge_folders({lessondir, getworkpath(QStringLiteral("xmlparse")),
                             getworkpath(QStringLiteral("curuser.temp"))});
    view.navigate({page_template, {data_file}});
}

int clicked_sentence(const platform::PageClick& click, int rows) {
    const platform::PageElement& sentence =
        click.selection == u"Control" ? click.common_parent : click.selection_start;
    const std::optional<QString> id = sentence.attribute(QStringLiteral("stensid"));
    if (!id)
        return 0;
    bool number = false;
    // "s12" gives 12 when there are at least 12 rows; "s" alone or "sx" fails to convert and ends
    // as 0.
    const int row = id->mid(1).toInt(&number);
    return number && row >= 1 && row <= rows ? row : 0;
}
