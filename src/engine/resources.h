#pragma once

#include <string>
#include <vector>

namespace Crovask::Engine
{
/// The folder that holds the QML modules and the emblems. The build defines it: a resource path in a release, a folder
/// of the build tree otherwise.
const char* ResourceRoot();

/// Makes a floor's QML module known. The build defines one of these for each floor that a program links.
struct FloorRegistration
{
    FloorRegistration(const char* module, void (*registerTypes)());
};

/// The modules of the floors in this program. The first call registers their C++ types with QML.
const std::vector<std::string>& RegisteredModules();
}
