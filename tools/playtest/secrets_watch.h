#pragma once

#include "cards/card_fwd.h"
#include "state/fwd.h"

#include <set>
#include <string>
#include <tuple>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Crovask::Gameplay
{
class CardTemplate;
class DragTradeDialog;
class PlayerContext;
}

namespace Crovask::Playtest
{
class Sight;

/// Looks over the holder's shoulder for what he must not see. It does not take the game's word for who that is: a
/// shared device changes hands only across a notice, and while that is up both people are looking.
class SecretsWatch
{
public:
    /// Says what is being given away, if anything.
    std::vector<std::string> Look(const Sight& sight, const Gameplay::PlayerContext& game);

private:
    bool FollowDevice(const Sight& sight, const Gameplay::PlayerContext& game);
    bool MaySee(int seat, const Core::GameState& state) const;
    bool IsGivenAway(Gameplay::CardTemplate& view, const Core::GameState& state) const;
    bool IsTurningDownInTheOpen(const Gameplay::CardTemplate& view) const;
    bool IsLeavingInTheOpen(Gameplay::CardTemplate& view) const;
    void RememberWhatTheTradeShows(const Core::GameState& state);
    bool IsKnownFromTheTrade(Gameplay::CardTemplate& view, int keeper) const;
    /// The card and whose it is, the view and its dialog, who sees it, and where the game stands.
    std::string DescribeLeak(Gameplay::CardTemplate& view, const Gameplay::PlayerContext& game) const;

    int _holder = Core::NoSeat;
    /// The trade under way, whose cards may also be opened large over it.
    const Gameplay::DragTradeDialog* _openTrade = nullptr;
    bool _noticeIsUp = false;
    bool _noticeWasGiven = false;
    /// The cards whose faces were up at the last look while all could see them, such as a weakened hunter's.
    std::unordered_set<const Core::ICard*> _faceUpInTheOpen;
    /// The cards of the traded kind that the trade last open showed its holder in either hunter's hand, and those two.
    std::unordered_set<const Core::ICard*> _seenInTrade;
    std::pair<int, int> _tradeParties{Core::NoSeat, Core::NoSeat};
    bool _tradeWasOpen = false;
    /// The leaks told already, by card, view and holder.
    std::set<std::tuple<const Core::ICard*, std::string, int>> _told;
};
}
