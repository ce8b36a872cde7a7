#pragma once

#include "state/fwd.h"

namespace Crovask
{
class DefinitionStore;

namespace Core
{
class GameSetupData;
}

/// Refuses, with a `DataError`, records that read well one by one but that no game could be played with together.
void CheckContent(const DefinitionStore& definitions, const Core::GameSetupData& setup);
}
