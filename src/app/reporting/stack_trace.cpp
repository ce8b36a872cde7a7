/*
 * Builds a readable trace of the game's own functions: the stack's addresses are turned into names
 * one by one, and a filter decides which of them get a line.
 */
#include "app/reporting/stack_trace.h"

#include "runtime/text.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <span>

namespace Crovask::App
{
namespace
{
// Gives an empty string when the address has no symbol or its name cannot be demangled, and the
// filter then rejects it. Crovask::App::Type::Method(int) becomes Crovask.App.Type.Method.
std::string FunctionAt(void* address)
{
    Dl_info symbol{};
    if (::dladdr(address, &symbol) == 0 || !symbol.dli_sname)
        return {};
    const std::unique_ptr<char, void (*)(void*)> spelt(abi::__cxa_demangle(symbol.dli_sname, nullptr, nullptr, nullptr),
                                                       std::free);
    const std::string_view signature = spelt ? spelt.get() : "";
    return ReplaceAll(signature.substr(0, signature.find_first_of("<([")), "::", ".");
}

bool TellsOfTheFailure(std::string_view function)
{
    // "Crovask.Event" has no final dot because FunctionAt cuts a template's name at its bracket.
    constexpr std::array Messengers{"Crovask.Log.", "Crovask.Event", "Crovask.App.ExceptionService.OnLog",
                                    "Crovask.App.CaptureStackTrace"};
    return function.starts_with("Crovask.") &&
           std::ranges::none_of(Messengers, [&](const char* prefix) { return function.starts_with(prefix); });
}
}

std::string CaptureStackTrace()
{
    // On a stack deeper than 64 frames the outermost callers are lost.
    std::array<void*, 64> addresses{};
    const int depth = ::backtrace(addresses.data(), addresses.size());
    std::string trace;
    for (void* address : std::span(addresses).first(depth))
    {
        if (const std::string function = FunctionAt(address); TellsOfTheFailure(function))
            trace += function + " ()\n";
    }
    return trace;
}
}
