/*
 * Builds the game's content in a fixed order: the type table, the store of definitions read with
 * it, the single setup record, and then the checks across records. A failure at any stage throws
 * out of the constructor, so no half-checked GameContent exists.
 */
#include "content/game_content.h"

#include "ai/definition_types.h"
#include "cards/in_play/combat_status_effect.h"
#include "content/content_checks.h"
#include "state/players/character_sheet.h"

namespace Crovask
{
using namespace Core;

namespace
{
const GameSetupData& OnlySetup(const DefinitionStore& definitions)
{
    const std::vector<const GameSetupData*> setups = definitions.All<GameSetupData>();
    Require<DataError>(!setups.empty(), "The content has no GameSetupData");
    // With several setups, the message gives the place of the last one found.
    Require<DataError>(setups.size() == 1, "{}: the content has another GameSetupData",
                       definitions.PlaceOf(*setups.back()));
    return *setups.front();
}
}

// The list of files is a temporary that lives until the delegated constructor returns, long enough
// for its span.
GameContent::GameContent(const std::filesystem::path& folder) : GameContent(ReadDataFiles(folder)) {}

// The setup is looked up in the store, so _definitions must stay declared before _setup.
GameContent::GameContent(std::span<const DataFile> files)
    : _definitions(Types(), files), _setup(&OnlySetup(_definitions))
{
    CheckContent(_definitions, *_setup);
}

const TypeTable& GameContent::Types()
{
    // Built on the first call and shared by later ones.
    static const TypeTable types = [] {
        TypeTable table;
        table.AddByClassName<GameSetupData, MapData, LocationData, RegionData>();
        table.AddByClassName<CardRepository, HunterCharacterSheetData, MorvaneCharacterSheetData>();
        table.AddByClassName<EventCardData, ItemCardData, ItemCombatCardData, EncounterCardData,
                             VampireEncounterCardData, MorvaneCombatCardData, LocationCardData, PowerCardData,
                             RailTicketData, CombatStatusEffect>();
        AI::AddDefinitionTypes(table);
        return table;
    }();
    return types;
}
}
