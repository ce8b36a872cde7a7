/*
 * Implements the yes-or-no tests that gate a strategy, and the table that maps a type name to
 * each. Some only repeat what the game state permits; others add the computer's own reasons to
 * decline, such as a full hand. The bond test weighs the last answer by the confidence still
 * placed in it and logs why it declines.
 */
#include "ai/framework/strategy.h"
#include "runtime/archive.h"
#include "runtime/log.h"
#include "state/game_state.h"

namespace Crovask::Core::AI
{
namespace
{
class SpecificPhase final : public StrategyCondition
{
    bool Evaluate(const Player&, const GameState& state) const override { return state.Turn.Phase == _requiredPhase; }
    void Describe(Archive& archive) override { archive.Member("RequiredPhase", _requiredPhase); }

    TimePhase _requiredPhase = TimePhase::Dawn;
};

class CanMove final : public StrategyCondition
{
    bool Evaluate(const Player& player, const GameState& state) const override { return state.CanPlayerMove(player); }
};

class CanRest final : public StrategyCondition
{
    bool Evaluate(const Player& player, const GameState& state) const override { return state.CanHunterRest(player); }
};

/// Only while he would not have to throw one away.
class CanReserveRailTicket final : public StrategyCondition
{
    bool Evaluate(const Player& hunter, const GameState& state) const override
    {
        const auto held = std::ssize(hunter.HunterHand().RailTickets);
        const int gained = hunter.HunterCharacterSheetData().RailTicketsGainedPerAction;
        // Reaching the limit exactly is allowed: with 1 held and 1 gained, a limit of 2 passes and
        // a limit of 1 does not.
        return state.CanHunterReserveRailTicket(hunter) && held + gained <= GameConfig::MAX_RAILTICKET_COUNT;
    }
};

class CanSearch final : public StrategyCondition
{
    bool Evaluate(const Player& hunter, const GameState& state) const override
    {
        // A location may have no hideout, so the pointer is tested before the encounter card is
        // asked for.
        const HideoutPtr hideout = state.TryGetHideout(hunter.RequireLocation().MetaData);
        return hideout && hideout->HasEncounterCard() && state.CanHunterSearch(hunter);
    }
};

/// Only while he has room for something that this city offers.
class CanSupply final : public StrategyCondition
{
    bool Evaluate(const Player& hunter, const GameState& state) const override
    {
        const HunterCharacterSheetData& sheet = hunter.HunterCharacterSheetData();
        const LocationData& location = hunter.RequireLocation().Data();
        // The whole gain must fit, not just one card: 2 held plus 1 gained passes a maximum of 3.
        const bool hasRoomForItems =
            std::ssize(hunter.Hand().ItemCards) + sheet.ItemCardsGainedPerAction <= sheet.MaxItemCardHand;
        const bool hasRoomForEvents = std::ssize(hunter.Hand().EventCards) < sheet.MaxEventCardHand;
        // Items are weighed only in a large city and events on any land location, so a full item
        // hand does not rule out a supply that still has room for events.
        return state.CanHunterSupply(hunter) &&
               ((location.IsLargeCity() && hasRoomForItems) || (location.IsLand() && hasRoomForEvents));
    }
};

/// Only when the answer would be news.
class CanUsePsychicBond final : public StrategyCondition
{
    bool Evaluate(const Player& hunter, const GameState& state) const override
    {
        // Skips trail entries without location data; the dereference below relies on having
        // stopped at one that has it.
        const auto newest = std::ranges::find_if(state.LocationTrail, &Hideout::LocationData);
        if (newest == state.LocationTrail.end())
            return false;

        const LocationData& location = *(*newest)->LocationData();
        if ((*newest)->IsLocationCardRevealed() || location.IsCastleMorvane() || location.IsOcean())
            return Prevented("Morvane's location is aready known or wet");
        // An index of -1 means no earlier answer is on record. It must be tested first, because
        // the function looks the index up as a region.
        return state.CanHunterUseSpecialAbility(hunter) &&
               (state.PsychicBondRegionIndex == -1 || IsWorthAskingAgain(hunter, state));
    }

    static bool IsWorthAskingAgain(const Player& hunter, const GameState& state)
    {
        // Compares addresses, so both lookups must hand out the same region object.
        const bool sameRegion = &state.Pathfinding.GetRegionForRegionIndex(state.PsychicBondRegionIndex) ==
                                state.Pathfinding.GetRegionContainingNode(hunter.RequireLocation().MetaData);
        const bool found = state.PsychicBondResult;
        const float confidence = state.ConfidenceInPsychicBondData();

        if (!sameRegion && found && confidence > 0.5F)
            return Prevented("Still in region and previously a success result with high confidence");
        // In the same region a success blocks sooner than a failure: at a confidence of 0.4 it
        // stops here, while a failure passes the 0.5 test below.
        if (sameRegion && found && confidence > 0.25F)
            return Prevented("Still in region and previously a success result");
        if (sameRegion && !found && confidence > 0.5F)
            return Prevented("Still in region and previously a failed result but confidence is high");
        if (!sameRegion && !found)
            Log::Info("Psychic Bond: Previous failure in a different region so can potentially be used");
        return true;
    }

    // Returns false whatever the reason, so a caller can log and decline in one return statement.
    static bool Prevented(std::string_view reason)
    {
        Log::Info("Psychic Bond Prevented: {}", reason);
        return false;
    }
};
}

const TypeTable& StrategyCondition::Types()
{
    static const TypeTable types = [] {
        TypeTable table;
        table.Add<SpecificPhase>("SpecificPhase");
        table.Add<CanMove>("CanMove");
        table.Add<CanRest>("CanRest");
        table.Add<CanReserveRailTicket>("CanReserveRailTicket");
        table.Add<CanSearch>("CanSearch");
        table.Add<CanSupply>("CanSupply");
        table.Add<CanUsePsychicBond>("CanUsePsychicBond");
        return table;
    }();
    return types;
}
}
