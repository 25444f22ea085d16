/*
 * Fits a window's frame rectangle onto the screens: keep_within_reach collects their available
 * areas, primary first, and applies what reachable_place works out from the rectangles alone.
 */
#include "platform/widgets/window_place.h"

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace platform {

namespace {

qint64 common_area(const QRect& a, const QRect& b) {
    // Areas that don't meet intersect to a null rectangle, which gives 0.
    const QRect common = a & b;
    return qint64(common.width()) * common.height();
}

// The position that keeps `length` inside [start, start + room), moved the
// least from `at`.
int moved_inside(int at, int length, int start, int room) {
    // Needs length <= room, or clamp's bounds would cross; the caller cuts the size first. 1532
    // with length 388 in 0..1600 gives 1212.
    return std::clamp(at, start, start + room - length);
}

} // namespace

QRect reachable_place(const QRect& kept, const QList<QRect>& screens) {
    QRegion outside(kept);
    for (const QRect& screen : screens)
        outside -= screen;
    if (screens.isEmpty() || outside.isEmpty())
        return kept;
    // max_element returns the first of equals, so the primary wins ties and the case where all
    // areas are 0.
    const QRect screen =
        *std::max_element(screens.begin(), screens.end(), [&](const QRect& a, const QRect& b) {
            return common_area(a, kept) < common_area(b, kept);
        });
    const QSize size = kept.size().boundedTo(screen.size());
    return {moved_inside(kept.x(), size.width(), screen.x(), screen.width()),
            moved_inside(kept.y(), size.height(), screen.y(), screen.height()), size.width(),
            size.height()};
}

void keep_within_reach(QWidget& window) {
    QList<QRect> screens;
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        screens << primary->availableGeometry();
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            screens << screen->availableGeometry();
    const QRect kept = window.frameGeometry();
    const QRect place = reachable_place(kept, screens);
    if (place == kept)
        return;
    window.move(place.topLeft());
    // The places include the frame but resize doesn't, so only the difference is taken off: 2000
    // cut to 1600 takes 400 from the width.
    window.resize(window.size() - (kept.size() - place.size()));
}

} // namespace platform
