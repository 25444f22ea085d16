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
// ends that script, is reported in a message box, and the program carries
// on. The busy pointer a script set is put back when it ends. True when the
// script ran to its end.
bool run_script(const QString& event_name, const std::function<void()>& script);

} // namespace platform
