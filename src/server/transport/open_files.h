#pragma once

#include <cstdint>

namespace Crovask::Server
{
struct OpenFileLimit
{
    std::uint64_t Before = 0;
    std::uint64_t Now = 0;
    std::uint64_t Hard = 0;
};

/// Every connection takes an open file, so a process that holds many raises its soft limit to what the system
/// allows: the hard limit, or the kernel's ceiling where the process may raise that too. A refusal is not an error;
/// the answer says what the process has.
OpenFileLimit RaiseOpenFileLimit();
}
