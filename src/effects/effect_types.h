#pragma once

#include "state/fwd.h"

// The effects of single card kinds. Card data is their only caller: it names a class by "$type" and fills the members
// that the class's `Describe` lists. One record serves every copy of its card in every game, so none keeps state.

namespace Crovask::Core::Cards::ResolveEffects
{
/// Adds to the table of `ICardResolveEffect`.
void AddCardEffects(TypeTable& table);

/// Adds to the table of `ICardResolveEffectConditionParams`.
void AddCardEffectConditions(TypeTable& table);
}
