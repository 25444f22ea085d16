#pragma once

#include <QFont>
#include <QSize>
#include <QString>

class QLineEdit;
namespace platform {
class StaticText;
}

// The smallest size, in points, that a text is shrunk to.
constexpr double smallest_fitted_points = 6;

// Whether `text` drawn in `font` with the text flags `flags` stays inside
// `place`; with Qt::TextWordWrap it may take as many lines as the height
// holds.
bool text_fits(const QFont& font, QSize place, const QString& text, int flags);

// `font` when `text` fits `place` in it, else `font` made smaller by half
// points until it does, or down to smallest_fitted_points.
QFont font_to_fit(const QFont& font, QSize place, const QString& text, int flags);

// Shows `text` in `font`, or smaller where the text would not fit whole,
// descenders included.
void show_fitted(platform::StaticText& st, const QFont& font, const QString& text);
void show_fitted(QLineEdit& edit, const QFont& font, const QString& text);

// The part of a single-line edit field that its text is drawn in.
QSize line_edit_text_area(const QLineEdit& edit);
