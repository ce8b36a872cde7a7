/*
 * Turns a space that dropped off Morvane's trail into a lair, and gives lairs up. Converting first
 * asks him to clear one if the list is full, then appends a clone of the stored snapshot, refills
 * his hand and asks about an encounter for the new entry. The two actions meet in the state's lair
 * list, where the last entry counts as the newest.
 */
#include "actions/morvane/lair_actions.h"

#include "actions/morvane/trail_actions.h"
#include "actions/shared/checks.h"
#include "actions/shared/texts.h"
#include "ai/ai_delegate.h"
#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "runtime/archive.h"
#include "runtime/log.h"
#include "state/events/morvane_events.h"
#include "state/game_state.h"

#include <fmt/format.h>
#include <utility>

namespace Crovask::Core::GameActions
{
namespace
{
// Has to run before the new lair is appended, so that the choice covers only the lairs he already
// holds.
Task<> MakeRoomForLair(GameState& state, GameController& controller)
{
    if (std::ssize(state.Lairs) < GameConfig::MAX_MORVANE_LAIR_COUNT)
        co_return;
    co_await controller.Decide<ClearLairsAction>(
        MorvaneSeat, {.human = [](IUIDelegate& view) { return view.MorvaneChooseClearLairs(1); },
                      .computer = [&] { return AI::AIDelegate::MorvaneChooseClearLairs(controller); }});
}

// Has to follow the append, because the new lair is addressed by the last index: with three lairs
// that is 2. The hand is refilled first, so he chooses from a full one.
Task<> GuardNewestLair(GameState& state, GameController& controller)
{
    co_await state.MorvanePlayer().MorvaneHand().ReplenishEncounterCards(state, controller.UIDelegate());
    co_await AskToPlaceEncounter(static_cast<int>(state.Lairs.size()) - 1, true, state, controller);
}
}

ConvertHideoutToLairAction::ConvertHideoutToLairAction(int playerIdx, const HideoutPtr& hideout)
    : IGameAction(playerIdx)
{
    if (!hideout)
        return;

    // Built afresh rather than copied: the log outlives the game, so the snapshot must not point into its state.
    Hideout = std::make_shared<Core::Hideout>(hideout->LocationCardRef);
    // Execute builds the lair from this snapshot, so a field of the space that is not copied here
    // is lost to the lair as well as to the log.
    Hideout->EncounterCards = hideout->EncounterCards;
    Hideout->MorvaneCombatCard = hideout->MorvaneCombatCard;
    Hideout->HasRumourToken = hideout->HasRumourToken;
}

// Compares contents, since the answer holds a rebuilt hideout and never the same object. The
// rumour token takes no part in the comparison.
bool ConvertHideoutToLairAction::Answers(const Core::Hideout& dropped) const
{
    return !Hideout ||
           (Hideout->LocationCardRef == dropped.LocationCardRef && Hideout->EncounterCards == dropped.EncounterCards &&
            Hideout->MorvaneCombatCard == dropped.MorvaneCombatCard);
}

Task<> ConvertHideoutToLairAction::Execute(GameState& state, GameController& controller)
{
    if (!Hideout)
        co_return;

    co_await MakeRoomForLair(state, controller);
    // Cloned once more, so that later changes to the live lair do not write into the snapshot.
    state.Lairs.push_back(Hideout->Clone(state));
    co_await GuardNewestLair(state, controller);

    MorvaneEvents::OnMorvaneLairCreated();
    co_await controller.UIDelegate().RunOkDialog("advanced_rules_lairs", "advanced_rules_lair_creation_notification");
}

void ConvertHideoutToLairAction::Validate(const GameState& state) const
{
    RequireMorvane(PlayerIdx);
    if (!Hideout)
        return;
    RequireCard(Hideout->LocationCardRef, state);
    RequireCardsOrNull<EncounterCardRef>(CardIdsOf(Hideout->EncounterCards), state);
    if (Hideout->MorvaneCombatCard)
        RequireCardOrNull(*Hideout->MorvaneCombatCard, state);
}

void ConvertHideoutToLairAction::Describe(Archive& archive)
{
    IGameAction::Describe(archive);
    archive.Member("Hideout", Hideout);
}

std::string ConvertHideoutToLairAction::ToString() const
{
    return fmt::format("{}/{}", BaseToString(), Hideout ? Hideout->ToString() : "no");
}

std::string ConvertHideoutToLairAction::ToLongString(const GameState& state) const
{
    if (!Hideout)
        return ToString();
    const std::string encounters = CardTexts<EncounterCardRef>(CardIdsOf(Hideout->EncounterCards), state, " & ");
    return fmt::format("{}/{}{}{}", BaseToString(), Hideout->LocationCardRef.Data(state).Name,
                       encounters.empty() ? "" : " with ", encounters);
}

ClearLairsAction::ClearLairsAction(int playerIdx, std::vector<int> lairIds)
    : IGameAction(playerIdx), LairIds(std::move(lairIds))
{}

Task<> ClearLairsAction::Execute(GameState& state, GameController& controller)
{
    // With lairs A, B, C and the entries 0 and 2, removing A leaves B, C, yet position 2 still
    // finds C in this copy. In the live list it would lie past the end.
    const std::vector<HideoutPtr> asChosen = state.Lairs;
    for (std::size_t entry = 0; entry < LairIds.size(); ++entry)
    {
        const int position = LairIds[entry];
        // `std::ssize` is signed, so a negative position does not turn into a huge one; it fails
        // both tests and is passed over.
        if (position >= std::ssize(asChosen))
        {
            const auto cleared = asChosen.size() - state.Lairs.size();
            Log::Error("lairIds[{}] ({}) ({} before removals) is out of range of gameState.Lairs (current count {})",
                       entry, position - cleared, position, state.Lairs.size());
        }
        else if (position >= 0 && !state.DiscardLair(asChosen[position], controller.SaveVersion()))
        {
            Log::Warning("LairIds contained duplicates");
        }
    }
    MorvaneEvents::OnMorvaneLairCleared();
    co_return;
}

// Only the length is limited here. Execute logs positions that are out of range and carries on
// with the rest.
void ClearLairsAction::Validate(const GameState&) const
{
    RequireMorvane(PlayerIdx);
    RequireShortList(LairIds.size());
}

void ClearLairsAction::Describe(Archive& archive)
{
    IGameAction::Describe(archive);
    archive.Member("LairIds", LairIds);
}
}
