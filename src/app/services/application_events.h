#pragma once

#include "runtime/event.h"

#include <string_view>

namespace Crovask::App
{
struct ApplicationEvents
{
    /// Raised once a run, when the boot has ended without an error.
    static inline Event<> Initialised;

    static void OnApplicationInitialised() { Initialised.Raise(); }
};

struct ApplicationConfig
{
    static constexpr std::string_view ApplicationIdentifier = "CROVASK";
};
}
