#pragma once

#include <QStringList>

class QWidget;

namespace testing_support {

// The texts that `widget` and its children draw as they paint themselves at
// their present size, in drawing order, each run of one font a piece: what a
// learner reads on the screen, an item view's text elided where it is cut.
QStringList drawn_texts(QWidget& widget);

} // namespace testing_support
