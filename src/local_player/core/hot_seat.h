#pragma once

#include "runtime/completion_source.h"
#include "runtime/task.h"
#include "state/fwd.h"

#include <string>

namespace Crovask::Gameplay
{
using namespace Core;

class PlayerContext;

/// Keeps two seats apart: the viewed one, whose character and hand the screen shows, and the one whose human holds the
/// device. Nothing secret is shown to a holder who may not see it.
class HotSeat
{
public:
    explicit HotSeat(PlayerContext& context) : _context(context) {}

    /// The viewed seat; `NoSeat` before the first view.
    int PlayerIdx() const;
    /// The local human who holds the device; `NoSeat` when nobody does.
    int PassedToPlayerIdx() const { return _passedToPlayerIdx; }

    /// Whether the holder may see that seat's hand.
    bool CanPlayerSeeCurrentViewedPlayerHand(int viewedPlayerIdx) const;
    bool CanPlayerSeeCurrentViewedPlayerHand() const { return CanPlayerSeeCurrentViewedPlayerHand(PlayerIdx()); }

    /// Waits for a notice when the device goes to another person. A seat that is no local human's never takes it. A
    /// hand-over that is asked for while another one waits on its notice comes after it, and the last one asked wins.
    Task<> PassControlToPlayer(int idx, int idToPassTo);
    Task<> PassControlToPlayer(int idToPassTo) { return PassControlToPlayer(NoSeat, idToPassTo); }

    /// Turns the screen to a seat, and with `passControl` hands it the device too.
    Task<> SwitchToPlayer(int nextPlayerIdx, bool passControl);

    /// Whether the screen and the device are both with that seat.
    bool IsWith(int seat) const { return PlayerIdx() == seat && CanPlayerSeeCurrentViewedPlayerHand(); }

    bool IsViewingLocalHuman() const;

    /// Who may take a turn action now.
    PlayerList GetNextPlayers() const;

    /// Gives the device, if nobody has it, to the first local human.
    void EnsureHolder();
    /// Switches every seat's controls back on, for the menus that follow the game.
    void ReleaseControls();
    /// Brings the character panel and the hand up to date for the viewed seat.
    Task<> UpdateHUD();

private:
    bool IsSameHuman(int seat, int otherSeat) const;
    void GiveInputTo(int seat);
    void SelectViewedPlayer();
    Task<> ShowSecretsToHolder();
    bool NeedsNotice(int idToPassTo) const;
    Task<> HandOverWithNotice(int idx, int idToPassTo);
    void Hold(int seat);

    PlayerContext& _context;
    int _passedToPlayerIdx = NoSeat;
    /// While a notice is up, either person may be looking.
    int _receiverIdx = NoSeat;
    /// Ends when the notice that is up has been answered.
    CompletionSource<> _noticeAnswered;
};
}
