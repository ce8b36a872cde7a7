/*
 * Runs a hunter's search of a place on land: the item window opens first, then the cards lying on
 * the space and its Hide space are gathered and met one at a time. When there is an order to
 * choose, the searcher settles it through a decision whose answer action then resolves the cards.
 * Both routes go through MeetEncounter, which fills shared event state for the card at hand and
 * clears it before the next. A place without a hideout shows a dialog instead, and the turn action
 * is finished either way.
 */
#include "actions/encounters/search_actions.h"

#include "actions/encounters/encounter_actions.h"
#include "actions/shared/checks.h"
#include "actions/shared/hideouts.h"
#include "actions/shared/texts.h"
#include "actions/shared/turn_end.h"
#include "ai/ai_delegate.h"
#include "controller/flow/card_windows.h"
#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "runtime/archive.h"
#include "runtime/error.h"
#include "state/game_state.h"

#include <fmt/format.h>
#include <utility>

namespace Crovask::Core::GameActions
{
namespace
{
// Execute runs this ahead of the PreSearch window, so both conditions are judged on the board as
// it stands before any item is played. Validate does not cover them.
void RequireSearchable(const CVKNode& node, const GameState& state)
{
    Require(!node.IsOcean(), "Got a search action for a location at sea: {}", node.Data().Name);
    Require(!node.HasBlockerOfType(state.BlockingManager.NodeBlockers(), TokenType::Fog),
            "Got a search action for a location afflicted by Fog: {}", node.Data().Name);
}

/// The space's own encounters, then those on its Hide space.
std::vector<EncounterCardRef> EncountersAt(const HideoutPtr& space, const GameState& state)
{
    // A copy rather than a reference, because resolving a card can change the space's own list
    // while the caller still walks this one. With cards 4 and 9 on the space and 12 on its Hide
    // space, the result is 4, 9, 12.
    std::vector<EncounterCardRef> found = space->EncounterCards;
    if (const HideoutPtr hideSpace = state.TryGetHideSpace(space))
        found.insert(found.end(), hideSpace->EncounterCards.begin(), hideSpace->EncounterCards.end());
    return found;
}

/// The hunters at `space` meet one of the cards found there. Morvane may first snatch a vampire away.
Task<> MeetEncounter(Player& searcher, EncounterCardRef card, HideoutPtr space, GameState& state,
                     GameController& controller)
{
    // Looked up again for each card, since one met earlier in the same search may have changed the
    // space or ended the game. Nothing has been set yet at this point, so leaving early needs no
    // clean-up.
    const HideoutPtr holder = FindSpaceHolding(card, space, state);
    if (!holder || controller.EndGameCriteriaMet())
        co_return;

    // Set before the window opens, so that cards played in it can read which hunter, card and
    // space are concerned.
    EventState& events = state.EventState;
    events.AddEventEffectTargetPlayer(searcher);
    events.SetEncounterCardToReturn(state.EncounterCards.RefTo(card.ID));
    events.SetHideoutBeingSearched(holder);
    if (controller.IsVampire(card.Data(state)))
        co_await CheckPlayableCards(EventPlayTriggers::PreSearch, state, controller,
                                    {.returnViewTo = searcher.Seat, .admits = &Player::IsMorvane});

    // A cancelled encounter skips the action but still falls through to the clean-up below.
    // Returning here would leave this card's targets set for the next one.
    if (!state.EncounterState.NextEncounterCancelled)
    {
        // Hunters are gathered at the searched space, and its location card is what the action
        // receives, even when the card itself lies on the Hide space.
        const Seats hunters = state.GetHunterIndexesAtHideoutWithActivePlayerFirst(*space, searcher.Seat);
        co_await controller.Perform(
            InvokeEncounterCardAction(MorvaneSeat, card.ID, space->LocationCardRef.ID, hunters, false, false));
    }

    // Played item cards are left alone here because the callers keep them for different spans: the
    // plain loop drops them after each card, the ordered search after the whole set.
    state.EncounterState.Clear();
    events.ClearEventEffectTargetPlayers();
    events.ClearEncounterCardToReturn();
    events.ClearHideoutBeingSearched();
}

Task<> MeetEncounters(Player& searcher, int locationId, HideoutPtr space, GameState& state, GameController& controller)
{
    const std::vector<EncounterCardRef> found = EncountersAt(space, state);

    // Saves replay both ways as they are. Without an order to choose, an item played before the search serves against
    // the first card only, and the search goes on over the searcher's defeat.
    if (controller.SaveVersion() < 7 || found.size() == 1)
    {
        for (const EncounterCardRef card : found)
        {
            co_await MeetEncounter(searcher, card, space, state, controller);
            state.EncounterState.ClearPlayedItemCards();
        }
        co_return;
    }

    // The answer's own Execute meets the cards, so nothing is left to resolve here afterwards.
    co_await controller.Decide<SearchOrderedEncountersAction>(
        searcher.Seat,
        {.human =
             [&](IUIDelegate& view) { return view.ChooseSearchedEncounterCardOrder(searcher.Seat, found, locationId); },
         .computer =
             [&] {
                 return AI::AIDelegate::HunterChooseSearchedEncounterCardOrder(searcher.Seat, found, locationId,
                                                                               controller);
             },
         .isOffered =
             [&](const SearchOrderedEncountersAction& answer) {
                 // The pick size is the number of cards found, so the answer has to order them all
                 // and cannot leave one behind.
                 return IsPickFrom(answer.OrderedEncounterIds, CardIdsOf(found), static_cast<int>(found.size()));
             }});
    state.EncounterState.ClearPlayedItemCards();
}
}

SearchAction::SearchAction(int playerIdx, int locationId) : IGameAction(playerIdx), LocationId(locationId) {}

Task<> SearchAction::Execute(GameState& state, GameController& controller)
{
    Player& searcher = state.HunterAt(PlayerIdx);
    const CVKNode& node = state.RequireNode(LocationId);
    RequireSearchable(node, state);
    // Other hunters in the same place may not play an item here. The test compares addresses, so
    // `searcher` must stay a reference into the state and not become a copy.
    co_await CheckPlayableCards(ItemPlayTriggers::PreSearch, state, controller,
                                {.admits = [&](const Player& player) { return &player == &searcher; }});

    if (const HideoutPtr space = state.TryGetHideout(node.MetaData))
    {
        co_await MeetEncounters(searcher, LocationId, space, state, controller);
    }
    else
    {
        co_await controller.UIDelegate().RunOkDialog("ui_common_search", "ui_search_action_failed", "{location}",
                                                     {node.Data().GetNameKey()});
        // MeetEncounters cleans up on the other branch. Here no card was met, so items played in
        // the window have to be dropped explicitly.
        state.EncounterState.Clear();
        state.EncounterState.ClearPlayedItemCards();
    }
    co_await FinishTurnAction(*this, state, controller, &IUIDelegate::SearchActionComplete);
}

void SearchAction::Validate(const GameState& state) const
{
    // Called for its check of the seat alone; the returned player is not needed.
    state.HunterAt(PlayerIdx);
    RequirePlace(LocationId, state);
}

void SearchAction::Describe(Archive& archive)
{
    IGameAction::Describe(archive);
    archive.Member("LocationId", LocationId);
}

std::string SearchAction::ToString() const
{
    return fmt::format("{}/{}", BaseToString(), LocationId);
}

std::string SearchAction::ToLongString(const GameState& state) const
{
    return fmt::format("{}/{}", BaseToString(), state.RequireNode(LocationId).Name);
}

SearchOrderedEncountersAction::SearchOrderedEncountersAction(int playerIdx, int locationId,
                                                             std::vector<int> orderedEncounterIds)
    : IGameAction(playerIdx), LocationId(locationId), OrderedEncounterIds(std::move(orderedEncounterIds))
{}

Task<> SearchOrderedEncountersAction::Execute(GameState& state, GameController& controller)
{
    const HideoutPtr space = state.TryGetHideout(state.RequireNode(LocationId).MetaData);
    if (!space)
        co_return;

    Player& searcher = state.HunterAt(PlayerIdx);
    for (const int id : OrderedEncounterIds)
    {
        // Tested before each card: with the order 12, 4, 9 and a defeat by 12, neither 4 nor 9 is
        // met.
        if (searcher.IsDefeated())
            break;
        co_await MeetEncounter(searcher, EncounterCardRef(id), space, state, controller);
    }
}

void SearchOrderedEncountersAction::Validate(const GameState& state) const
{
    state.HunterAt(PlayerIdx);
    RequirePlace(LocationId, state);
    // Checks the ids as cards only. Whether they lie on the space is settled when the answer is
    // offered, and again in MeetEncounter when each card comes up.
    RequireCardsOrNull<EncounterCardRef>(OrderedEncounterIds, state);
}

void SearchOrderedEncountersAction::Describe(Archive& archive)
{
    IGameAction::Describe(archive);
    archive.Member("LocationId", LocationId);
    archive.Member("OrderedEncounterIds", OrderedEncounterIds);
}

std::string SearchOrderedEncountersAction::ToString() const
{
    return fmt::format("{}/{}/{}", BaseToString(), LocationId, Join(OrderedEncounterIds));
}

std::string SearchOrderedEncountersAction::ToLongString(const GameState& state) const
{
    return fmt::format("{}/{}/{}", BaseToString(), state.RequireNode(LocationId).Name,
                       CardTexts<EncounterCardRef>(OrderedEncounterIds, state, ","));
}
}
