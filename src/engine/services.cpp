/*
 * Looks services up by the type index of a pointer to their contract, and takes them down in
 * reverse order. Find answers null for a missing contract, while Get throws and names it.
 */
#include "engine/services.h"

#include "engine/stage.h"
#include "runtime/error.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Crovask::Engine
{
namespace
{
std::string ContractName(std::type_index pointerType)
{
    // The demangler allocates with malloc, hence free as the deleter. It returns null on failure,
    // and the raw name then serves.
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(pointerType.name(), nullptr, nullptr, nullptr), &std::free);
    const std::string text = name ? name.get() : pointerType.name();
    // Contracts are keyed by pointer type, so the trailing star is cut off: "Foo*" becomes "Foo".
    return text.substr(0, text.rfind('*'));
}
}

Services& Services::Current()
{
    return Stage::Current().Services();
}

void Services::Clear()
{
    // A service may still use the earlier ones while it is destroyed.
    while (!_owned.empty())
    {
        // Taken off the list and out of the offers first; the instance is released at the end of
        // the loop body, when lookups no longer find it.
        const Owned last = std::move(_owned.back());
        _owned.pop_back();
        for (const std::type_index contract : last.Contracts)
            _offers.erase(contract);
    }
    // What is left was offered through Provide and is owned elsewhere.
    _offers.clear();
}

void* Services::Find(std::type_index contract) const
{
    const auto offer = _offers.find(contract);
    return offer == _offers.end() ? nullptr : offer->second;
}

void* Services::Get(std::type_index contract) const
{
    void* service = Find(contract);
    if (!service)
        Fail("No service is bound as {}", ContractName(contract));
    return service;
}
}
