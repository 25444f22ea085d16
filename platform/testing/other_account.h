#pragma once

// The tests' stand-ins for another program take "--account=<uid>" to run as
// another account (user and group of that number), where they are started
// as root: the connections they make are then another account's, as an
// attacker's on a shared machine are.

#include <cstdlib>
#include <grp.h>
#include <string>
#include <unistd.h>

namespace testing_support {

constexpr const char* account_option = "--account=";

// Whether the argument asks for another account, which the process then
// runs as; false for another argument, exits with 1 where it cannot switch.
inline bool switch_account(const std::string& argument) {
    if (argument.rfind(account_option, 0) != 0)
        return false;
    const auto id = unsigned(std::atoi(argument.c_str() + std::string(account_option).size()));
    if (::setgroups(0, nullptr) != 0 || ::setgid(id) != 0 || ::setuid(id) != 0)
        std::exit(1);
    return true;
}

} // namespace testing_support
