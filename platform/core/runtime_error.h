#pragma once

#include <QString>
#include <functional>
#include <stdexcept>

namespace platform {

// A failed external call or a null object: ends the current event script,
// not the program.
class RuntimeError : public std::runtime_error {
  public:
    explicit RuntimeError(const QString& what) : std::runtime_error(what.toStdString()) {}
};

[[noreturn]] void raise_runtime_error(const QString& what);

// The one boundary through which every event script runs: a runtime error
// ends that script, is written to the standard error and shown to the user
// (see ScriptBoundaryHooks), and the program carries on. True when the script
// ran to its end.
bool run_script(const QString& event_name, const std::function<void()>& script);

// What the window layer adds to the boundary on the window thread: putting
// back the busy pointer a script set, after every script, and showing a
// script's error in a message box. Programs without windows have neither.
struct ScriptBoundaryHooks {
    std::function<void()> script_ended;
    std::function<void(const QString& report)> show_error;
};
void set_script_boundary_hooks(ScriptBoundaryHooks hooks);

} // namespace platform
