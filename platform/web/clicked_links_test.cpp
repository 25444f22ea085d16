/*
 * Plays short scripts of clicks and page requests against ClickedLinks and compares what was
 * handed to the desktop with the list each row expects. Every row gets its own recorder, clock and
 * ClickedLinks, so no moment carries over from one row to the next, and time passes without
 * waiting.
 */
#include "platform/web/clicked_links.h"

#include "platform/testing/recording_opener.h"
#include "platform/web/web_addresses.h"

#include <gtest/gtest.h>

namespace {

// One step of a page's life: the learner clicks a link, or the page asks
// for an address outside the view, after `after_ms` more milliseconds.
struct LinkStep {
    enum { click, ask } what;
    const char* url;
    qint64 after_ms;
};

TEST(ClickedLinks, OnlyTheLinkJustClickedLeavesTheView) {
    // The last two rows lie one millisecond past the limits: a click is dropped once older than
    // 10000 ms and a request once older than 1000 ms, so at exactly those ages they would still
    // match.
    const struct {
        const char* name;
        std::vector<LinkStep> steps;
        QList<QUrl> handed;
    } rows[] = {
        {"a download link, at once",
         {{LinkStep::click, "qodl://pack/7", 0}},
         {QUrl("qodl://pack/7")}},
        {"a web link that stays inside", {{LinkStep::click, "http://s/next", 0}}, {}},
        {"a page asking with no click", {{LinkStep::ask, "http://s/opened", 0}}, {}},
        {"a page asking for a download link",
         {{LinkStep::ask, "qodl://pack/7", 0}, {LinkStep::ask, "qodl://pack/7", 0}},
         {}},
        {"the click's window",
         {{LinkStep::click, "http://s/new", 0}, {LinkStep::ask, "http://s/new", 50}},
         {QUrl("http://s/new")}},
        {"the click's download after a slow answer",
         {{LinkStep::click, "http://s/a.zip", 0}, {LinkStep::ask, "http://s/a.zip", 9000}},
         {QUrl("http://s/a.zip")}},
        {"the click's report after its window",
         {{LinkStep::ask, "http://s/new", 0}, {LinkStep::click, "http://s/new", 20}},
         {QUrl("http://s/new")}},
        {"once for one click",
         {{LinkStep::click, "http://s/new", 0},
          {LinkStep::ask, "http://s/new", 10},
          {LinkStep::ask, "http://s/new", 10}},
         {QUrl("http://s/new")}},
        {"another address than the one clicked",
         {{LinkStep::click, "http://s/new", 0}, {LinkStep::ask, "http://evil/x", 10}},
         {}},
        {"long after the click",
         {{LinkStep::click, "http://s/new", 0}, {LinkStep::ask, "http://s/new", 10001}},
         {}},
        {"a request long before the click",
         {{LinkStep::ask, "http://s/new", 0}, {LinkStep::click, "http://s/new", 1001}},
         {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        testing_support::RecordingOpener opener;
        qint64 now = 1000;
        // The download check is consulted on clicks alone, so a page asking for such a link twice
        // still gets nothing. The clock is captured by reference to follow the steps.
        platform::ClickedLinks links(platform::is_download_link, [&] { return now; });
        for (const LinkStep& step : row.steps) {
            now += step.after_ms;
            if (step.what == LinkStep::click)
                links.clicked(QUrl(step.url));
            else
                links.asked(QUrl(step.url));
        }
        // The whole list is compared, so an address handed over twice fails too.
        EXPECT_EQ(opener.opened(), row.handed);
    }
}

} // namespace
