#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace Crovask::Sim
{
struct Environment
{
    /// The folder that holds rules/ and locale/.
    std::filesystem::path Assets;
    std::ostream& Out;
    /// Complaints and progress.
    std::ostream& Err;
    bool ShowsProgress = false;
};

enum class ExitCode
{
    AllIsWell,
    /// A game went wrong, a hash differs, or the content has faults.
    FoundFault,
    /// The command line or a file cannot be used.
    Refused,
};

/// The whole of crovask-sim; `--help` describes it.
ExitCode RunCommandLine(std::vector<std::string> words, const Environment& environment);
}
