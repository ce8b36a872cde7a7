#pragma once

#include "controller/log/persistent_game_state.h"
#include "front_end/screens/setup/player_config_adjuster.h"

#include <QColor>
#include <QUrl>

namespace Crovask::FrontEnd
{
class CvkSaveGameUtils;
class GameConfigManagementService;

/// A developer's screen: it shows the log of a save, and plays the game again from any point of it, unsaved.
class LoadGameRoot : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_REQUIRED(Crovask::FrontEnd::PlayerConfigAdjuster*, seats)
    CROVASK_PROPERTY(bool, isOpen)
    CROVASK_PROPERTY(QString, gameId)
    CROVASK_PROPERTY(QUrl, thumbnail)
    CROVASK_PROPERTY(int, entryCount)
    /// The entries from this one on are dropped when the game starts.
    CROVASK_PROPERTY(int, actionLogEndIdx)

public:
    Q_INVOKABLE QString EntryText(int entryIdx) const;
    /// Tells the seats apart; white is nobody's.
    Q_INVOKABLE QColor EntryColour(int entryIdx) const;

    /// The same entry again takes the cut away.
    Q_INVOKABLE void SetActionLogEnd(int idx) { _actionLogEndIdx = idx == actionLogEndIdx() ? entryCount() : idx; }

    Q_INVOKABLE void OnPlayPressed() { StartGame(false); }
    Q_INVOKABLE void OnFastForwardPressed() { StartGame(true); }
    Q_INVOKABLE void OnBackPressed();

protected:
    void Start() override;

private:
    const Core::IGameAction& ActionAt(int entryIdx) const;
    void StartGame(bool fastforward);

    Engine::Injected<CvkSaveGameUtils> _saveGameUtils;
    Engine::Injected<GameConfigManagementService> _handOver;
    Core::PersistentGameState _state;
};
}
