#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// The engine's switches as the variable QTWEBENGINE_CHROMIUM_FLAGS gives
// them: the learner's, where they split into whole arguments, followed by
// the client's own, so that the client's hold whatever the learner's say.
struct EngineSwitches {
    QByteArray text;     // for the variable
    QStringList dropped; // what of the learner's was left out, and why
};

// `learners` is the variable as the learner's environment holds it, `own`
// the client's switches, one argument each.
EngineSwitches engine_switches(const QString& learners, const QStringList& own);

} // namespace platform
