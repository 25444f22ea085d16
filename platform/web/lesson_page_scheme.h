#pragma once

#include <QString>
#include <QUrl>

namespace platform {

// The address scheme under which the lesson page views serve local files:
// "lesson://<view>/<absolute path>", so that each view's pages have an
// origin of their own and every read passes through the view's check.
inline constexpr char lesson_page_scheme[] = "lesson";

// The address under which the view named by host serves the local file.
QUrl lesson_page_address(const QString& host, const QString& path);
// The local file of such an address; empty for any other address.
QString lesson_page_file(const QUrl& address);

} // namespace platform
