/*
 * Registers four record classes under the names that a data file gives as "$type"; changing a
 * string here breaks files that use it.
 */
#include "ai/definition_types.h"

#include "ai/chat/messages.h"
#include "ai/framework/difficulty.h"
#include "ai/heuristics/card_heuristic.h"
#include "runtime/type_table.h"

namespace Crovask::Core::AI
{
void AddDefinitionTypes(TypeTable& types)
{
    types.Add<DifficultyRepository>("DifficultyRepository");
    types.Add<Difficulty>("Difficulty");
    types.Add<CardHeuristic>("CardHeuristic");
    types.Add<Chat::CharacterMessageRepository>("CharacterMessageRepository");
}
}
