/*
 * Looks up a pointer name in a fixed table and sets the matching Qt cursor on a widget.
 */
#include "platform/pointer_names.h"

#include <QWidget>
#include <map>

namespace {

// Keys must be in lower case and keep their "!", because set_pointer lowers the name before the
// lookup; a key with a capital would never match.
const std::map<QString, Qt::CursorShape>& shapes() {
    static const std::map<QString, Qt::CursorShape> by_name{
        {"arrow!", Qt::ArrowCursor},        {"beam!", Qt::IBeamCursor},
        {"cross!", Qt::CrossCursor},        {"help!", Qt::WhatsThisCursor},
        {"hourglass!", Qt::WaitCursor},     {"hyperlink!", Qt::PointingHandCursor},
        {"icon!", Qt::ArrowCursor},         {"size!", Qt::SizeAllCursor},
        {"sizenesw!", Qt::SizeBDiagCursor}, {"sizens!", Qt::SizeVerCursor},
        {"sizenwse!", Qt::SizeFDiagCursor}, {"sizewe!", Qt::SizeHorCursor},
        {"uparrow!", Qt::UpArrowCursor},    {"appstarting!", Qt::BusyCursor},
    };
    return by_name;
}

} // namespace

void set_pointer(QWidget& widget, const QString& name) {
    // "HourGlass!" finds "hourglass!", while "HourGlass" without the mark falls back to the arrow.
    const auto found = shapes().find(name.toLower());
    widget.setCursor(found == shapes().end() ? Qt::ArrowCursor : found->second);
}
