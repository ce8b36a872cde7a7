/*
 * Collects the floors' registration functions by module name, then runs them once, in name order,
 * when the list of modules is first asked for.
 */
#include "engine/resources.h"

#include <QtQml/qqml.h>

#include <map>

namespace Crovask::Engine
{
namespace
{
std::map<std::string, void (*)()>& Floors()
{
    // Built on first use, because a FloorRegistration may run during static initialisation, before
    // a plain global here would exist.
    static std::map<std::string, void (*)()> floors;
    return floors;
}

std::vector<std::string> RegisterFloors()
{
    std::vector<std::string> modules;
    for (const auto& [module, registerTypes] : Floors())
    {
        registerTypes();
        qmlRegisterModule(module.c_str(), 1, 0);
        modules.push_back(module);
    }
    return modules;
}
}

FloorRegistration::FloorRegistration(const char* module, void (*registerTypes)())
{
    Floors().emplace(module, registerTypes);
}

const std::vector<std::string>& RegisteredModules()
{
    static const std::vector<std::string> modules = RegisterFloors();
    return modules;
}
}
