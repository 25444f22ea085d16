#pragma once

#include <QByteArray>
#include <QProcessEnvironment>

namespace platform {

// What the runtime sets in the environment for its own engine and drawing
// stays in this process: each program it starts gets the environment as the
// learner had it. Set and unset from the main thread before the first
// program is started.

// Sets the variable `name` to `value` for this process alone.
void set_own_variable(const char* name, const QByteArray& value);

// Removes the variable `name` for this process alone.
void unset_own_variable(const char* name);

// This process's environment with every variable set or unset above as the
// learner had it (unset where the learner had none): the environment of a
// program this process starts.
QProcessEnvironment learner_environment();

} // namespace platform
