#pragma once

#include "platform/core/runtime_error.h"

#include <QString>
#include <atomic>

namespace platform {

// The address of `symbol` in the outside library `library` (a base name such
// as "Vocalith", found as lib<name>.so in the program's own folder, never in
// the current folder). Raises a runtime error when the library or the symbol
// is missing.
void* resolve_declared_function(const QString& library, const char* symbol);

// A function of an outside library, declared by the program but looked up
// only when first called: the program starts without the library, and only
// calls into it fail.
template <class Signature> class DeclaredFunction;

template <class Result, class... Args> class DeclaredFunction<Result(Args...)> {
  public:
    using Pointer = Result (*)(Args...);

    DeclaredFunction(const char* library, const char* symbol)
        : library_(library), symbol_(symbol) {}

    Result operator()(Args... args) const { return resolve()(args...); }

  private:
    Pointer resolve() const {
        Pointer function = resolved_.load(std::memory_order_acquire);
        if (!function) {
            function = reinterpret_cast<Pointer>(
                resolve_declared_function(QString::fromLatin1(library_), symbol_));
            resolved_.store(function, std::memory_order_release);
        }
        return function;
    }

    const char* library_;
    const char* symbol_;
    mutable std::atomic<Pointer> resolved_{nullptr};
};

} // namespace platform
