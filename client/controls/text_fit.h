#pragma once

#include <QFont>
#include <QSize>
#include <QString>

// The smallest size, in points, that a text is shrunk to.
constexpr double smallest_fitted_points = 6;

// Whether `text` drawn in `font` with the text flags `flags` stays inside
// `place`; with Qt::TextWordWrap it may take as many lines as the height
// holds.
bool text_fits(const QFont& font, QSize place, const QString& text, int flags);

// `font` when `text` fits `place` in it, else `font` made smaller by half
// points until it does, or down to smallest_fitted_points.
QFont font_to_fit(const QFont& font, QSize place, const QString& text, int flags);
