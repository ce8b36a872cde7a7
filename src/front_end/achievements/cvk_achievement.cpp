/*
 * Decides when each kind of achievement is earned, and loads the list of them from a JSON asset.
 * The kinds override hooks for an action, the outcome or the end of a game, and a hook that
 * returns true means earned. Most settings of a kind come from the asset through Describe, and
 * Types lists the classes that can be created from it. Countable kinds also keep a running count
 * in Data, which is taken anew from the statistics rather than added to.
 */
#include "front_end/achievements/cvk_achievement.h"

#include "actions/actions.h"
#include "app/services/asset_bundle_service.h"
#include "front_end/statistics/statistics_service.h"
#include "local_player/tutorial/tutorial_progress.h"
#include "runtime/json_text.h"
#include "runtime/log.h"
#include "state/game_state.h"
#include "state/log_markers.h"
#include "ui_toolkit/text/text_helpers.h"

#include <algorithm>

namespace Crovask::FrontEnd
{
using namespace Core;

namespace
{
using Context = AchievementContext;

// Matches by dynamic_cast, so an action derived from one of the kinds matches too.
template <class... Kinds>
bool IsOneOf(const IGameAction& action)
{
    return (dynamic_cast<const Kinds*>(&action) || ...);
}

bool IsPlayerLocalHuman(const IGameAction& action, const GameState& state)
{
    // The seat is tested first, so that PlayerAt is not asked about NoSeat.
    return action.PlayerIdx != NoSeat && state.PlayerAt(action.PlayerIdx).IsLocalHuman();
}

template <class... Kinds>
bool IsLocal(const IGameAction& action, const Context& context)
{
    return IsOneOf<Kinds...>(action) && IsPlayerLocalHuman(action, context.State);
}

struct AllyAchievement final : CvkAchievement
{
    bool OnActionTriggered(const Context& context, const IGameAction& action) override
    {
        // The ally must belong to the side that plays the card: Morvane's for his seat, the
        // Hunters' for any other.
        return IsLocal<InvokeEventCardAction, InvokeEventCardsAction>(action, context) &&
               (action.PlayerIdx == MorvaneSeat ? context.State.MorvaneAllyInPlay() : context.State.HunterAllyInPlay());
    }
};

struct CastleMorvaneAchievement final : CvkAchievement
{
    bool OnActionTriggered(const Context& context, const IGameAction& action) override
    {
        // Must come before the cast to a reference below, which would throw for another kind of
        // action.
        if (!IsLocal<MorvaneMoveAction>(action, context))
            return false;
        // A power card is a move to nowhere.
        const CVKNode& goal = context.State.RequireNode(dynamic_cast<const MorvaneMoveAction&>(action).ToLocationId);
        return goal.MetaData && goal.MetaData->IsCastleMorvane();
    }
};

struct MorvanePenaltyAchievement final : CvkAchievement
{
    bool OnActionTriggered(const Context& context, const IGameAction& action) override
    {
        // It does not matter who acts here: the penalty is Morvane's action, but a Hunter played
        // by a local human is who earns this.
        return IsOneOf<MorvaneTakePenalty>(action) &&
               std::ranges::any_of(context.State.Hunters(), &Player::IsLocalHuman);
    }
};

struct EnterCombatAchievement final : CvkAchievement
{
    void Describe(Archive& archive) override
    {
        CvkAchievement::Describe(archive);
        archive.Required("RequiredPlayersInCombat", RequiredPlayersInCombat);
    }

    bool OnActionTriggered(const Context& context, const IGameAction& action) override
    {
        const auto& fighters = context.State.CombatState.PlayersInCombat;
        // The local human may be any of the fighters, not just the one who chose the card. With 3
        // required, a fight of 2 does not count. std::ssize gives a signed size to compare with
        // the int.
        return IsOneOf<HunterSelectCombatCardAction>(action) && std::ssize(fighters) >= RequiredPlayersInCombat &&
               std::ranges::any_of(fighters, &Player::IsLocalHuman);
    }

    int RequiredPlayersInCombat = 0;
};

struct FullTrailUndiscoveredAchievement final : CvkAchievement
{
    bool OnActionTriggered(const Context& context, const IGameAction& action) override
    {
        const auto& trail = context.State.LocationTrail;
        // Only a trail of exactly the greatest length counts, and a single revealed location card
        // in it is enough to fail.
        return IsLocal<MorvaneMoveAction>(action, context) && trail.size() == GameConfig::MAX_MORVANE_TRAIL_COUNT &&
               std::ranges::none_of(trail, &Hideout::IsLocationCardRevealed);
    }
};

struct PsychicBondAchievement final : CvkAchievement
{
    bool OnActionTriggered(const Context& context, const IGameAction& action) override
    {
        if (!IsLocal<PsychicBond>(action, context))
            return false;
        // Gives null for a player who has no location yet.
        const auto regionOf = [&](int seat) {
            const CVKNode* location = context.State.PlayerAt(seat).Location;
            return location ? context.State.Pathfinding.GetRegionContainingNode(&location->Data()) : nullptr;
        };
        // The first test is needed because two unknown regions would otherwise compare as equal.
        return regionOf(action.PlayerIdx) && regionOf(action.PlayerIdx) == regionOf(MorvaneSeat);
    }
};

struct SupplyAtNightAchievement final : CvkAchievement
{
    bool OnActionTriggered(const Context& context, const IGameAction& action) override
    {
        return IsLocal<SupplyAction>(action, context) && context.State.Turn.IsNightPhase();
    }
};

struct TradeAchievement final : CvkAchievement
{
    bool OnActionTriggered(const Context& context, const IGameAction& action) override
    {
        const auto* trade = dynamic_cast<const TradeAction*>(&action);
        // Either side of the trade may be the local human. A trade that was declined, that dealt
        // in event cards or in which no cards changed hands does not count.
        return trade && !trade->DeclinedTrade && !trade->TradedEventCards && trade->CardsExchanged &&
               (IsPlayerLocalHuman(action, context.State) || context.State.PlayerAt(trade->TradeeIdx).IsLocalHuman());
    }
};

struct TravelAchievement final : CvkAchievement
{
    void Describe(Archive& archive) override
    {
        CvkAchievement::Describe(archive);
        archive.Required("TypeOfTravel", TypeOfTravel);
    }

    bool OnActionTriggered(const Context& context, const IGameAction& action) override
    {
        // Whatever is neither road nor sea is treated as rail, so a further connection type would
        // need a branch of its own.
        return TypeOfTravel == ConnectionType::Road  ? IsLocal<MoveByRoad>(action, context)
               : TypeOfTravel == ConnectionType::Sea ? IsLocal<MoveBySea>(action, context)
                                                     : IsLocal<MoveByRail>(action, context);
    }

    ConnectionType TypeOfTravel = ConnectionType::Road;
};

/// Its target is in miles, and its statistic in kilometres.
struct DistanceTravelledAchievement final : CvkCountableAchievement
{
    bool CountsAfter(const IGameAction& action) const override
    {
        // Lists the moves of both sides, and the caller has already made sure that a local human
        // made the move.
        return IsOneOf<MoveByRoad, MorvaneMoveByRoad>(action);
    }

    int GetStatisticValue(const StatisticsService& statistics) const override
    {
        // The cast drops the fraction, so 62.9 miles count as 62 and the target is met only by a
        // full mile.
        return static_cast<int>(
            UI::KmToMiles(static_cast<float>(CvkCountableAchievement::GetStatisticValue(statistics))));
    }
};

/// For statistics that change after the last action, such as victories.
struct GameEndCountableAchievement final : CvkCountableAchievement
{
    // Keeps the inherited OnActionTriggered from recounting after actions, which leaves OnGameEnd
    // as the one place where the count is taken.
    bool CountsAfter(const IGameAction&) const override { return false; }
    bool ReportsProgress() const override { return true; }
    bool OnGameEnd(const Context& context) override { return Recount(context.Statistics); }
};

// Base for victories with a further condition. The asset says which side has to win, and the
// derived kind adds its own test in CriteriaPasses.
struct FactionWinAchievement : CvkAchievement
{
    void Describe(Archive& archive) override
    {
        CvkAchievement::Describe(archive);
        archive.Required("HunterVictoryRequired", HunterVictoryRequired);
    }

    bool OnGameOutcome(const Context& context, GameOutcome outcome) override
    {
        // CriteriaPasses is asked last, only once the local result and the winning side fit. With
        // HunterVictoryRequired false, a win for Morvane's side is what counts.
        return outcome.PlayerVictory && outcome.HunterVictory == HunterVictoryRequired && CriteriaPasses(context.State);
    }

    virtual bool CriteriaPasses(const GameState& state) const = 0;

    bool HunterVictoryRequired = true;
};

struct MorvaneDeathAtSeaAchievement final : FactionWinAchievement
{
    // Looks only at where Morvane is when the game is decided; that the Hunters won has to come
    // from HunterVictoryRequired, which is true by default.
    bool CriteriaPasses(const GameState& state) const override { return state.MorvanePlayer().IsAtSea(); }
};

struct MorvaneDeathSpecificCityAchievement final : FactionWinAchievement
{
    void Describe(Archive& archive) override
    {
        FactionWinAchievement::Describe(archive);
        archive.Required("Location", Location);
    }

    bool CriteriaPasses(const GameState& state) const override
    {
        const CVKNode* location = state.MorvanePlayer().Location;
        // The name must match the asset's text exactly, including case. Without a location the
        // test fails.
        return location && location->Data().Name == Location;
    }

    std::string Location;
};

/// Earned at the end of a lesson once every lesson that it names has been finished on this device.
struct TutorialAchievement final : CvkAchievement
{
    void Describe(Archive& archive) override
    {
        CvkAchievement::Describe(archive);
        archive.Required("TutorialsRequired", TutorialsRequired);
    }

    bool OnActionTriggered(const Context& context, const IGameAction& action) override
    {
        // The listener passes over this kind during a tutorial unless its AllowTutorialProgress is
        // set.
        return IsOneOf<TutorialOverMarker>(action) &&
               Tutorials::TutorialProgress::HasCompleted(context.Statistics.Storage(), TutorialsRequired);
    }

    std::vector<std::string> TutorialsRequired;
};

struct WinFirstWeekAchievement final : FactionWinAchievement
{
    // Day 7 still passes and day 8 does not.
    bool CriteriaPasses(const GameState& state) const override { return state.Turn.DayNum < 8; }
};

struct MultiplayerGameAchievement final : CvkAchievement
{
    // The outcome itself is ignored, so a lost online game earns this as well.
    bool OnGameOutcome(const Context& context, GameOutcome) override { return context.State.IsOnlineGame(); }
};
}

const TypeTable& CvkAchievement::Types()
{
    // Built at the first call and shared from then on. A new kind has to be added to this list;
    // FactionWinAchievement is absent because it is abstract and cannot be created.
    static const TypeTable types = [] {
        TypeTable table;
        table.AddByClassName<AllyAchievement, CastleMorvaneAchievement, MorvanePenaltyAchievement,
                             EnterCombatAchievement, FullTrailUndiscoveredAchievement, PsychicBondAchievement,
                             SupplyAtNightAchievement, TradeAchievement, TravelAchievement, CvkCountableAchievement,
                             DistanceTravelledAchievement, GameEndCountableAchievement, MorvaneDeathAtSeaAchievement,
                             MorvaneDeathSpecificCityAchievement, WinFirstWeekAchievement, MultiplayerGameAchievement,
                             TutorialAchievement>();
        return table;
    }();
    return types;
}

// Each override calls that of its base first; without that call the inherited members would be
// left out.
void CvkAchievement::Describe(Archive& archive)
{
    Achievement::Describe(archive);
    archive.Member("AllowTutorialProgress", AllowTutorialProgress);
}

void CvkCountableAchievement::Describe(Archive& archive)
{
    CvkAchievement::Describe(archive);
    archive.Required("StatisticKey", StatisticKey);
    archive.Member("SingleGame", SingleGame);
    archive.Required("TargetCount", TargetCount);
}

bool CvkCountableAchievement::OnActionTriggered(const Context& context, const IGameAction& action)
{
    // The placement of the Hunters restarts a single-game count, whoever makes it. This comes
    // before the test for a local human, so that another player's placement resets it too.
    if (SingleGame && IsOneOf<HunterPlacementAction>(action))
        Data.currentCount = 0;
    // Recount stands last because it writes the count: an action by someone else, or one that
    // CountsAfter rejects, must leave it alone.
    return IsPlayerLocalHuman(action, context.State) && CountsAfter(action) && Recount(context.Statistics);
}

int CvkCountableAchievement::GetStatisticValue(const StatisticsService& statistics) const
{
    // The previous session is part of the totals already.
    using enum CombinedStatisticsSettings;
    // A single-game count takes the current and the previous session, any other the current
    // session and the totals. Asking for all three would count the previous session twice.
    return statistics.GetCombinedStatistic(StatisticKey, CurrentSession | (SingleGame ? PrevSession : General));
}

bool CvkCountableAchievement::Recount(const StatisticsService& statistics)
{
    // The cap makes the equality test below enough: with a target of 50, a statistic that leaps
    // from 48 to 53 gives 50 and earns the achievement.
    const int count = std::min(GetStatisticValue(statistics), TargetCount);
    // Stores the new count and logs only if it differs from the old one. An empty count differs
    // from every number, so the first is logged even when it is 0.
    if (std::exchange(Data.currentCount, count) != count)
        Log::Info("Incremented {0}: {1}/{2}", AchievementID(), count, TargetCount);
    return count == TargetCount;
}

App::AchievementRepo LoadAchievementRepo(const App::AssetBundleService& assets)
{
    const std::string file = "AchievementRepo.json";
    const std::optional<std::string> text = assets.LoadAsset("achievements", file);
    // The text is dereferenced right after this, so a missing asset has to stop here, with its
    // name in the message.
    Require(text.has_value(), "The asset achievements/{} is missing", file);
    auto kinds =
        ReadJson<std::vector<std::unique_ptr<CvkAchievement>>>(*text, {Dialect::Content, "achievements/" + file});
    // Move iterators are needed because a unique_ptr cannot be copied; ownership passes to the
    // returned repo.
    return {std::make_move_iterator(kinds.begin()), std::make_move_iterator(kinds.end())};
}
}
