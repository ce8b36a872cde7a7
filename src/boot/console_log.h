#pragma once

#include "runtime/log.h"

namespace Crovask::BootScene
{
/// Prints the log to the standard error stream, and makes Qt's own messages part of it.
Subscription LogToConsole(Log::Level lowest);
}
