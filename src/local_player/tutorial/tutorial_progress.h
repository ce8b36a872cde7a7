#pragma once

#include <string>
#include <vector>

namespace Crovask::App
{
class IStorage;
}

namespace Crovask::Tutorials
{
/// The lessons finished on this device, in the order in which each was first finished. It lives in the storage file
/// "tutorials" as {"tutorials":[{"name":...}]}.
class TutorialProgress
{
public:
    static constexpr auto FileName = "tutorials";

    /// A file that cannot be read counts as no progress; its text is kept beside it, under "tutorials_unreadable".
    static std::vector<std::string> Load(const App::IStorage& storage);
    /// Adds the lesson unless it is there already.
    static void Record(App::IStorage& storage, const std::string& lesson);
    static bool HasCompleted(const App::IStorage& storage, const std::vector<std::string>& lessons);
};
}
