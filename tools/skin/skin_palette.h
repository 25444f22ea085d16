#pragma once

#include <QColor>

// The client's blue and its darker variants, and the tones drawn from them.
namespace skin_palette {
inline const QColor blue{81, 142, 220};
inline const QColor blue_dark{71, 132, 210};
inline const QColor blue_darker{61, 102, 180};
inline const QColor blue_deep{42, 76, 140};
inline const QColor blue_light{126, 178, 238};
inline const QColor blue_pale{214, 228, 248};
inline const QColor window_back{230, 236, 248};
inline const QColor grey{160, 168, 182};
inline const QColor grey_light{196, 202, 212};
inline const QColor close_red{222, 72, 66};
inline const QColor white{255, 255, 255};
} // namespace skin_palette
