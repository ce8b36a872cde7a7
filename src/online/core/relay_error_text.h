#pragma once

#include <string>

namespace Crovask
{
class ILocalisationService;
}

namespace Crovask::Online
{
/// What the player reads of a relay's code: the code's own text, or, for a code without one, such as a relay newer
/// than this build may send, that the connection ended. The code itself is for the log.
std::string RelayErrorText(const ILocalisationService& texts, int code);
}
