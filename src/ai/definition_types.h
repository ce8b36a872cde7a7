#pragma once

#include "state/fwd.h"

namespace Crovask::Core::AI
{
/// Adds the computer opponent's named records (difficulties, heuristics, chat lines) to the types of a data file.
void AddDefinitionTypes(TypeTable& types);
}
