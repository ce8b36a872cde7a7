#pragma once

#include "cards/definitions/card_repository.h"
#include "controller/game_setup_data.h"
#include "runtime/definition_store.h"
#include "state/map/map_data.h"

#include <filesystem>
#include <span>

namespace Crovask
{
/// Everything that games are played with: cards, characters, the map and the computer opponents. It is read once,
/// checked, and never changed. It must outlive every game that uses it. See docs/content.md for the format.
class GameContent
{
public:
    /// Reads every ".json" file below the folder. Bad data is a `DataError` with the file, the place and the reason.
    explicit GameContent(const std::filesystem::path& folder);
    explicit GameContent(std::span<const DataFile> files);

    /// The closed list of records that a data file may hold.
    static const TypeTable& Types();

    /// The one record from which a game is laid out.
    const Core::GameSetupData& Setup() const { return *_setup; }
    const Core::CardRepository& Repository() const { return *_setup->Repo; }
    const Core::MapData& Map() const { return *_setup->Map; }

    const DefinitionStore& Definitions() const { return _definitions; }

    /// Fails when no record of that kind has the name.
    template <class T>
    const T& Get(std::string_view name) const
    {
        return _definitions.Get<T>(name);
    }

    template <class T>
    std::vector<const T*> All() const
    {
        return _definitions.All<T>();
    }

private:
    DefinitionStore _definitions;
    const Core::GameSetupData* _setup;
};
}
