/*
 * Turns a pointer name into a widget's cursor, trying the table of built-in names first, then a
 * picture file, and falling back to the arrow.
 */
#include "platform/widgets/pointer_names.h"

#include <QFileInfo>
#include <QPixmap>
#include <QWidget>
#include <map>

namespace {

const std::map<QString, Qt::CursorShape>& shapes() {
    // Made once and never destroyed.
    static const std::map<QString, Qt::CursorShape>& by_name =
        *new std::map<QString, Qt::CursorShape>{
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
    // The table's keys are lower case, so "HyperLink!" is found as "hyperlink!".
    const auto found = shapes().find(name.toLower());
    if (found != shapes().end()) {
        widget.setCursor(found->second);
        return;
    }
    const QPixmap picture = QFileInfo(name).isFile() ? QPixmap(name) : QPixmap();
    // Null covers both a missing file and one that is no picture. Rows count from 0, so the hot
    // spot of a picture 32 pixels high is in row 31.
    if (picture.isNull())
        widget.setCursor(Qt::ArrowCursor);
    else
        widget.setCursor(QCursor(picture, 0, picture.height() - 1));
}
