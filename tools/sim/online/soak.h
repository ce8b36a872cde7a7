#pragma once

#include <string>
#include <vector>

namespace Crovask::Sim
{
struct Environment;
enum class ExitCode;
}

namespace Crovask::Sim::Online
{
/// `crovask-sim soak` and the machines that it starts, `crovask-sim soak-client`; none for any other command.
bool IsOnlineCommand(const std::vector<std::string>& words);
ExitCode RunOnlineCommand(std::vector<std::string> words, const Environment& environment);
}
