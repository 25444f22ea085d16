#pragma once

// Real input for web pages: the click bridge reports only what the learner
// does, so tests click with mouse events on the view's input widget, never
// with a page script's click().
#include "platform/testing/event_wait.h"
#include "platform/web/lesson_page_view.h"

#include <QPoint>
#include <QTest>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <optional>

namespace testing_support {

// A folder name holding what a page address must carry intact: the ids of
// users and lessons may hold a bar, a hash, a percent sign and a question mark.
inline const QString awkward_folder_name = QStringLiteral("a|b#c%41?d");

// The page's answer to the script, waiting for it.
inline platform::PageAnswer query_page(platform::LessonPageView& view, const QString& script) {
    std::optional<platform::PageAnswer> answer;
    view.query_page(script, [&](const platform::PageAnswer& given) { answer = given; });
    EXPECT_TRUE(testing_support::wait_for([&] { return answer.has_value(); }, page_wait_ms))
        << "no answer";
    return answer.value_or(platform::PageAnswer());
}

// Whether the view shows the page with these parts after the "#".
inline bool shows_page(const platform::LessonPageView& view, const platform::PageAddress& page) {
    const QUrl shown(view.address());
    return shown.toLocalFile() == page.page &&
           shown.fragment(QUrl::FullyDecoded) == platform::page_fragment(page.parts);
}

// The value of the script run against the page's elements, out of reach of
// the page's scripts, waiting for it; for any web view.
inline QVariant evaluate_in_page(QWebEngineView& view, const QString& script) {
    std::optional<QVariant> value;
    view.page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                               [&](const QVariant& given) { value = given; });
    EXPECT_TRUE(testing_support::wait_for([&] { return value.has_value(); }, page_wait_ms))
        << "no answer";
    return value.value_or(QVariant());
}

// A point at `share` of the width of the element with the id (of its text,
// where it holds some), half-way down, in the view's pixels. An element the
// page lacks is looked up in the page's first frame.
inline QPoint page_point(QWebEngineView& view, const QString& id, double share = 0.25) {
    const QVariantList box =
        evaluate_in_page(
            view, QStringLiteral(
                      "(function () {"
                      "  var element = document.getElementById('%1'), x = 0, y = 0;"
                      "  if (!element) {"
                      "    var frame = document.querySelector('iframe');"
                      "    element = frame.contentDocument.getElementById('%1');"
                      "    var outer = frame.getBoundingClientRect(); x = outer.x; y = outer.y;"
                      "  }"
                      "  var r = element.getBoundingClientRect();"
                      "  var text = document.createRange();"
                      "  text.selectNodeContents(element);"
                      "  if (text.getBoundingClientRect().width > 0)"
                      "    r = text.getBoundingClientRect();"
                      "  return [x + r.x + r.width * %2, y + r.y + r.height / 2];"
                      "})()")
                      .arg(id)
                      .arg(share))
            .toList();
    return box.size() == 2 ? QPoint(box[0].toInt(), box[1].toInt()) : QPoint();
}

inline QWidget* page_input(QWebEngineView& view) {
    return view.focusProxy();
}

// The engine drops a page's input until its first paint has reached the
// screen, which on a busy machine may come well after the load has ended.
inline void wait_for_first_paint(QWebEngineView& view) {
    EXPECT_TRUE(testing_support::wait_for(
        [&] {
            return evaluate_in_page(view, "performance.getEntriesByType('paint').length").toInt() >
                   0;
        },
        page_wait_ms))
        << "the page never painted";
}

inline void click_page_element(QWebEngineView& view, const QString& id,
                               Qt::MouseButton button = Qt::LeftButton) {
    wait_for_first_paint(view);
    QTest::mouseClick(page_input(view), button, {}, page_point(view, id));
}

// Presses at the start of one element and lets go at the end of another,
// selecting the text between.
inline void drag_over_page(QWebEngineView& view, const QString& from, const QString& to) {
    wait_for_first_paint(view);
    const QPoint start = page_point(view, from, 0.02);
    const QPoint end = page_point(view, to, 0.98);
    QTest::mousePress(page_input(view), Qt::LeftButton, {}, start);
    QTest::mouseMove(page_input(view), (start + end) / 2);
    QTest::mouseMove(page_input(view), end);
    QTest::mouseRelease(page_input(view), Qt::LeftButton, {}, end);
}

inline QPoint page_point(platform::LessonPageView& view, const QString& id, double share = 0.25) {
    return page_point(*view.view(), id, share);
}

inline void click_page_element(platform::LessonPageView& view, const QString& id,
                               Qt::MouseButton button = Qt::LeftButton) {
    click_page_element(*view.view(), id, button);
}

inline void drag_over_page(platform::LessonPageView& view, const QString& from, const QString& to) {
    drag_over_page(*view.view(), from, to);
}

} // namespace testing_support
