#pragma once

#include <string>

namespace Crovask::App
{
/// The game's own functions among the callers, innermost first, one a line as "Crovask.Core.Type.Method ()". The
/// logging and reporting code at the top of the stack is left out. Only a program that exports its symbols has any.
std::string CaptureStackTrace();
}
