/*
 * Carries out a developer's edits to a running game: moving cards in and out of a deck, shifting
 * the influence and despair tracks, and switching debugging options. The four card edits differ in
 * the collection they name and share UpdateCardCollection and ValidateEdit. Validation covers what
 * can be told from the action itself, such as the seat, the card kind and the size of a change.
 * Whether a card lies in the right pile is checked at the moment it is moved.
 */
#include "actions/debug/debug_actions.h"

#include "actions/shared/card_lists.h"
#include "actions/shared/checks.h"
#include "actions/shared/texts.h"
#include "cards/card_events.h"
#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "runtime/archive.h"
#include "state/game_state.h"
#include "state/sequences.h"

#include <algorithm>
#include <fmt/format.h>
#include <utility>

namespace Crovask::Core::GameActions
{
namespace
{
/// Either track is far shorter, and a forged change cannot overflow.
constexpr int LargestTrackChange = 100;

/// The two lists are worked through in turn, an addition and then a removal, which decides the order of the piles.
template <class TRef>
Task<> UpdateCardCollection(const UpdateCardCollectionAction& edit, CardCollection<TRef>& cards)
{
    // Runs to the length of the longer list, and the shorter one drops out early. Adding 3 and 9
    // and removing 5 gives the order add 3, remove 5, add 9.
    for (std::size_t i = 0; i < std::max(edit.AddedCards.size(), edit.RemovedCards.size()); ++i)
    {
        if (i < edit.AddedCards.size())
        {
            const AddedCard& added = edit.AddedCards[i];
            // The pile is looked up afresh for each card, so the check reflects the moves already
            // made by this edit.
            cards.ReturnToPlay(RequireHeld(cards.Removed.ToVector(), added.Card.ID, "out of play"), added.AddToTop);
        }
        if (i < edit.RemovedCards.size())
            cards.RemoveFromPlay(RequireHeld(cards.Deck.ToVector(), edit.RemovedCards[i].ID, "in the deck"));
    }
    // Sent once, after the last move, so the deck display is refreshed from the final piles.
    CardEvents::OnRequestUpdateDeckUI(CardChoiceType::Dynamic);
    // Nothing above is awaited, and this statement is what makes the function a coroutine that
    // yields a Task.
    co_return;
}

template <class TRef>
void ValidateEdit(const UpdateCardCollectionAction& edit, const GameState& state)
{
    // The qualified name turns off virtual dispatch. A plain edit.Validate(state) would reach the
    // derived override, which calls this function again without end.
    edit.DebugEditAction::Validate(state);
    RequireCardsOrNull<TRef>(CardIdsOf(Select(edit.AddedCards, &AddedCard::Card)), state);
    RequireCardsOrNull<TRef>(CardIdsOf(edit.RemovedCards), state);
}
}

void DebugEditAction::Validate(const GameState&) const
{
    // An edit that names a seat is refused, since these actions belong to nobody.
    RequireNobody(PlayerIdx);
}

UpdateCardCollectionAction::UpdateCardCollectionAction(std::vector<AddedCard> addedCards,
                                                       std::vector<CardRef> removedCards)
    : AddedCards(std::move(addedCards)), RemovedCards(std::move(removedCards))
{}

void UpdateCardCollectionAction::Describe(Archive& archive)
{
    DebugEditAction::Describe(archive);
    archive.Member("AddedCards", AddedCards);
    archive.Member("RemovedCards", RemovedCards);
}

std::string UpdateCardCollectionAction::ToString() const
{
    // A card that goes to the top is marked ^ and any other v, so 12 on top followed by 7 reads
    // 12^,7v.
    const auto added = Select(
        AddedCards, [](const AddedCard& card) { return fmt::format("{}{}", card.Card.ID, card.AddToTop ? '^' : 'v'); });
    return fmt::format("{}/{}/{}", BaseToString(), Join(added, ","), Join(CardIdsOf(RemovedCards)));
}

// The coroutine holds references to this action and to the state, so both must outlive the
// returned task. The same goes for the three other collections.
Task<> UpdateEventCardCollectionAction::Execute(GameState& state, GameController&)
{
    return UpdateCardCollection(*this, state.EventCards);
}

void UpdateEventCardCollectionAction::Validate(const GameState& state) const
{
    ValidateEdit<EventCardRef>(*this, state);
}

Task<> UpdateItemCardCollectionAction::Execute(GameState& state, GameController&)
{
    return UpdateCardCollection(*this, state.ItemCards);
}

void UpdateItemCardCollectionAction::Validate(const GameState& state) const
{
    ValidateEdit<ItemCardRef>(*this, state);
}

Task<> UpdateRailTicketCardCollectionAction::Execute(GameState& state, GameController&)
{
    return UpdateCardCollection(*this, state.RailTickets);
}

void UpdateRailTicketCardCollectionAction::Validate(const GameState& state) const
{
    ValidateEdit<RailTicketRef>(*this, state);
}

Task<> UpdateEncounterCardCollectionAction::Execute(GameState& state, GameController&)
{
    return UpdateCardCollection(*this, state.EncounterCards);
}

void UpdateEncounterCardCollectionAction::Validate(const GameState& state) const
{
    ValidateEdit<EncounterCardRef>(*this, state);
}

Task<> UpdateInfluenceAction::Execute(GameState& state, GameController& controller)
{
    state.ChangeInfluence(InfluenceChange);
    // The track has already changed here, so the display is brought up to the new value.
    co_await controller.UIDelegate().UpdateInfluenceIfRequired(false);
}

void UpdateInfluenceAction::Validate(const GameState& state) const
{
    DebugEditAction::Validate(state);
    // The change may be negative, and the same bound applies in both directions.
    RequireInRange("change of influence", InfluenceChange, -LargestTrackChange, LargestTrackChange);
}

void UpdateInfluenceAction::Describe(Archive& archive)
{
    DebugEditAction::Describe(archive);
    archive.Member("InfluenceChange", InfluenceChange);
}

std::string UpdateInfluenceAction::ToString() const
{
    return fmt::format("{}/{}", BaseToString(), InfluenceChange);
}

Task<> UpdateDespairAction::Execute(GameState& state, GameController&)
{
    // ChangeDespair is itself a task, so it is passed on to the caller to await.
    return state.ChangeDespair(DespairChange);
}

void UpdateDespairAction::Validate(const GameState& state) const
{
    DebugEditAction::Validate(state);
    RequireInRange("change of despair", DespairChange, -LargestTrackChange, LargestTrackChange);
}

void UpdateDespairAction::Describe(Archive& archive)
{
    DebugEditAction::Describe(archive);
    archive.Member("DespairChange", DespairChange);
}

Task<> UpdatePlayerDebuggingOptionsAction::Execute(GameState& state, GameController&)
{
    // Apply decides the direction: true sets the given option and false clears it.
    state.Config.DebugConfig.PlayerDebug.SetFlag(Option, Apply);
    co_return;
}

void UpdatePlayerDebuggingOptionsAction::Describe(Archive& archive)
{
    DebugEditAction::Describe(archive);
    archive.Member("Option", Option);
    archive.Member("Apply", Apply);
}
}
