#pragma once

#include "platform/widgets/units.h"

#include <QString>
#include <QWidget>

// Names a control and puts it at its design place, in layout units: a
// runtime control through its own geometry, which also tells it of a new
// size, any other widget directly.
template <class W> W* placed(W* widget, const char* name, const UnitRect& place) {
    widget->setObjectName(QString::fromLatin1(name));
    if constexpr (requires { widget->set_unit_geometry(place); })
        widget->set_unit_geometry(place);
    else
        set_unit_geometry(*widget, place);
    return widget;
}
