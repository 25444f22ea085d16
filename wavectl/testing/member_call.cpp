/*
 * Calls a member of an object by name through Qt's meta-object. call_member finds the member by
 * name and number of arguments, converts a copy of the arguments to its parameter types and
 * invokes it directly, so the result is there when invoke returns.
 */
#include "wavectl/testing/member_call.h"

#include "platform/core/runtime_error.h"

#include <QMetaMethod>
#include <array>

namespace sonarik {

namespace {

// Begins at methodOffset, so members inherited from a base class are not found, and signals and
// slots are passed over. Of two that match, the first declared is taken.
std::optional<QMetaMethod> find_member(const QMetaObject& meta, const QString& name, int count) {
    for (int index = meta.methodOffset(); index < meta.methodCount(); ++index) {
        const QMetaMethod method = meta.method(index);
        if (method.methodType() == QMetaMethod::Method && method.parameterCount() == count &&
            QString::fromLatin1(method.name()).compare(name, Qt::CaseInsensitive) == 0)
            return method;
    }
    return std::nullopt;
}

} // namespace

QVariant call_member(QObject& object, const QString& name, const QVariantList& arguments) {
    // invoke below passes two arguments at most, so a longer list counts as an unknown member.
    constexpr int most_arguments = 2;
    const auto method = arguments.size() <= most_arguments
                            ? find_member(*object.metaObject(), name, int(arguments.size()))
                            : std::nullopt;
    if (!method)
        platform::raise_runtime_error(QStringLiteral("Unknown member %1").arg(name));
    QVariantList converted = arguments;
    // The arguments point into these, which live until the call is made.
    std::array<QByteArray, most_arguments> type_names;
    std::array<QGenericArgument, most_arguments> passed;
    for (int i = 0; i < converted.size(); ++i) {
        if (!converted[i].convert(method->parameterMetaType(i)))
            platform::raise_runtime_error(QStringLiteral("Bad argument to %1").arg(name));
        type_names[i] = method->parameterTypeName(i);
        passed[i] = QGenericArgument(type_names[i].constData(), converted[i].constData());
    }
    // The call writes its result into this storage, so it must have the return type beforehand. A
    // void member gets a null pointer instead.
    QVariant result(method->returnMetaType());
    const bool returns = method->returnMetaType().id() != QMetaType::Void;
    const QGenericReturnArgument answer(method->typeName(), returns ? result.data() : nullptr);
    if (!method->invoke(&object, Qt::DirectConnection, answer, passed[0], passed[1]))
        platform::raise_runtime_error(QStringLiteral("Call of %1 failed").arg(name));
    return returns ? result : QVariant();
}

} // namespace sonarik
