#pragma once

#include "controller/game_services.h"
#include "controller/log/persistent_game_state.h"

#include <fmt/format.h>

#include <map>
#include <string>

namespace Crovask::Tests
{
/// Save files kept in memory. Names its files by slot and log size, so that two saves of one log are one file.
struct MemorySaves : Core::ISaveWriter
{
    std::optional<std::filesystem::path> SaveGameWithScreenshot(Core::PersistentGameState& record,
                                                                const std::string& subfolder) override
    {
        if (IsFull)
            return std::nullopt;
        const std::string name = fmt::format("{}#{}", subfolder, record.ActionLog.Size());
        Files[name] = record.ToJson();
        return name;
    }

    void DeleteGame(const std::filesystem::path& file) override { Files.erase(file.string()); }

    Core::GameServices InSlot() { return {.Saves = this, .CurrentSlot = "slot"}; }

    std::map<std::string, std::string> Files;
    bool IsFull = false;
};
}
