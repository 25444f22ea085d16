#pragma once

#include <utility>

// The calls one window makes to another, which a test replaces to see what
// is asked: they start as what `made` gives, and `replace` installs others
// and returns the previous ones for the installer to put back.
template <class Calls, Calls (*made)()> struct replaceable_calls {
    // Never destroyed: a window may still reach the calls as the program ends.
    static Calls& in_force() {
        static Calls& calls = *new Calls(made());
        return calls;
    }
    static Calls replace(Calls calls) {
        Calls previous = std::move(in_force());
        in_force() = std::move(calls);
        return previous;
    }
};
