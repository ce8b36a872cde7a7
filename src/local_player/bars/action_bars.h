#pragma once

#include "engine/objects/component.h"
#include "state/fwd.h"

#include <QStringList>

#include <array>

namespace Crovask::Gameplay
{
class PlayerContext;

/// The corner of the screen that says whose turn it is, and holds the buttons of that turn.
///
/// Nobody shows or hides a bar. It is there exactly while the game waits for a turn action of the viewed seat, the
/// device is with that seat's player, and nothing else has his attention. So a button can never log an action out of
/// turn, and whatever goes wrong with one, the bar comes back.
class ActionBars : public Engine::Component
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ActionBarsBase)

public:
    enum class Bar
    {
        None,
        Hunter,
        /// Road, rail and sea.
        Travel,
        Morvane,
        /// The player looks at another seat, or places his marker, and may go back to his turn.
        Aside,
    };
    Q_ENUM(Bar)

    CROVASK_PROPERTY(Bar, bar, Bar::None)
    /// The names of the bar's buttons that can be pressed, and of the one whose pick is on the map.
    CROVASK_PROPERTY(QStringList, usable)
    CROVASK_PROPERTY(QString, chosen)
    CROVASK_PROPERTY(bool, atSea)
    /// The seat that the `status` line is about, or -1.
    CROVASK_PROPERTY(int, seat, Core::NoSeat)
    CROVASK_PROPERTY(QString, status)

public:
    using Component::Component;

    /// Null lets go of the game.
    void Attach(PlayerContext* context) { _context = context; }

    /// Does nothing unless the button is `usable`.
    Q_INVOKABLE void Press(const QString& button);
    /// Leaves the pick on the map and the travel bar.
    Q_INVOKABLE void ExitChooseLocationButton();
    void PressMarkerButton();

private:
    static constexpr int ShortcutKeyCount = 8;

    void Update(double deltaTime) override;

    void UpdateUIButtons();
    void BringTurnToItsPlayer();
    void StartAutomaticPrompt();
    Bar BarToShow() const;
    void ReturnToTurn();
    bool CanPlaceMarker() const;
    QStringList UsableButtons(Bar shown) const;
    void EnterChooseLocationButton();
    void CheckShortcutKeys();
    void PressByKey(const QString& name);

    PlayerContext* _context = nullptr;
    bool _choosesWayToTravel = false;
    bool _placesMarker = false;
    /// The length of the log when the turn was last brought to its player.
    int _settledAt = -1;
    /// Seconds for which an action of this machine has waited for the room to take it.
    double _unconfirmedFor = 0;
    std::array<bool, ShortcutKeyCount> _heldKeys{};
};
}
