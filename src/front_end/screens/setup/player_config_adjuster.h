#pragma once

#include "engine/objects/component.h"
#include "engine/objects/property.h"
#include "engine/services.h"
#include "state/game_config.h"
#include "state/localisation.h"

namespace Crovask
{
class GameContent;
}

namespace Crovask::App
{
class IPlatformService;
class IPlayerPrefs;
}

namespace Crovask::UI
{
class InputManager;
}

namespace Crovask::FrontEnd
{
/// The names of the computer's seats.
inline constexpr std::array<const char*, Core::SeatCount> AINameKeys{
    "character_name_tressolin", "character_name_pelloway", "character_name_ostrevan", "character_name_quillane",
    "character_name_morvane"};

/// The names under which the computer plays each seat, in the player's language.
std::array<std::string, Core::SeatCount> ComputerNames(const ILocalisationService& texts);

/// Who sits where at one device. It edits the seats of a configuration and shows them in the `PlayerConfigUI`s below
/// it.
///
/// The people at the device are numbered from 0. Hunters may share one; Morvane, who has secrets, shares with nobody.
class PlayerConfigAdjuster : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_PROPERTY(bool, huntersAreHuman)
    CROVASK_PROPERTY(bool, morvaneIsHuman)

public:
    using Component::Component;

    /// The seats must stay for as long as this does.
    void Edit(Core::GameConfig::PlayerConfigs& players);

    Core::PlayerConfig MakeHuman(int localHumanIndex) const;
    Core::PlayerConfig MakeComputer(int playerIdx) const;
    int DifficultyCount(int playerIdx) const;

    /// Whether stepping that seat through the people at the device can change anything.
    bool HasAnotherHumanFor(int playerIdx) const;

    /// The four hunters change together.
    Q_INVOKABLE void OnPlayerTypeChanged(int playerIdx);
    Q_INVOKABLE void OnAIDifficultyChanged(int playerIdx);
    Q_INVOKABLE void OnHumanIndexIncremented(int playerIdx) { OnHumanIndexChanged(playerIdx, 1); }
    Q_INVOKABLE void OnHumanIndexDecremented(int playerIdx) { OnHumanIndexChanged(playerIdx, -1); }

protected:
    void OnEnabled() override;

private:
    Core::GameConfig::PlayerConfigs& Players() const;
    bool IsHuman(int playerIdx) const;
    bool IsSeated(int localHumanIndex) const;
    std::string MakeHumanName(int localHumanIndex) const;
    int SteppedHumanIndex(int playerIdx, int direction) const;

    void SwitchMorvane();
    void SwitchHunters(int pressedIdx);
    void OnHumanIndexChanged(int playerIdx, int direction);
    void SetupControllerConfiguration();
    void UpdatePlayerInfo();

    Engine::Injected<ILocalisationService> _localisation;
    Engine::Injected<App::IPlayerPrefs> _playerPrefs;
    Engine::Injected<App::IPlatformService> _platformService;
    Engine::Injected<UI::InputManager> _inputManager;
    Engine::Injected<GameContent> _content;
    Core::GameConfig::PlayerConfigs* _players = nullptr;
};
}
