#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>

class QObject;
class QWebEnginePage;

namespace platform {

// Puts the page click bridge into every frame of the pages the page shows
// from now on, in a world of its own that page scripts cannot reach, and
// hands each report, unchecked, to `take`. The bridge object a page reaches
// has that one method; it is a child of `owner` and named "page click
// bridge".
void install_page_click_bridge(QWebEnginePage& page, QObject& owner,
                               std::function<void(const QVariantMap&)> take);

} // namespace platform
