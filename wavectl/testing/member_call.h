#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace sonarik {

// Calls the invokable member of `object` named `name` without regard to
// case, as hosts call a control's members by name at run time, with
// `arguments` converted to its parameter types. Gives its result (invalid for
// none); a name or arguments that fit no member raise a runtime error, as a
// failed automation call does.
QVariant call_member(QObject& object, const QString& name, const QVariantList& arguments);

} // namespace sonarik
