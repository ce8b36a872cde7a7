#pragma once

#include "front_end/screens/setup/player_config_adjuster.h"

namespace Crovask::FrontEnd
{
/// One seat of the set-up: its character, and who plays it.
class PlayerConfigUI : public Engine::Component
{
    Q_OBJECT
    QML_NAMED_ELEMENT(PlayerConfigUIBase)
    CROVASK_REQUIRED(int, playerIdx)
    CROVASK_PROPERTY(QVariant, sheet)
    CROVASK_PROPERTY(QString, playerName)
    CROVASK_PROPERTY(bool, isHuman)
    CROVASK_PROPERTY(bool, showsHumanSelector)
    /// Each is empty when there is no such choice.
    CROVASK_PROPERTY(QString, difficultyName)
    CROVASK_PROPERTY(QString, controllerName)

public:
    using Component::Component;

    void Init(Core::PlayerConfig& config, const PlayerConfigAdjuster& adjuster);

    /// Gives the seat to the next gamepad that is plugged in.
    Q_INVOKABLE void OnControllerChanged();

private:
    void ShowController();

    Engine::Injected<ILocalisationService> _localisation;
    Engine::Injected<UI::InputManager> _inputManager;
    Engine::Injected<GameContent> _content;
    Core::PlayerConfig* _config = nullptr;
};
}
