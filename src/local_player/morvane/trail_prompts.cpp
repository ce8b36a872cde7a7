/*
 * Asks Morvane about his trail, lairs and encounters, and enqueues each answer as an action. Most
 * prompts borrow the device, show a picker, enqueue the result and return the loan; the ambush
 * prompt returns it before it enqueues. Saying no is mostly an answer like any other, sent as an
 * empty list, a null or -1. Only the clearing of lairs can end with nothing enqueued.
 */
#include "local_player/morvane/trail_prompts.h"

#include "actions/cards/event_card_actions.h"
#include "actions/encounters/encounter_actions.h"
#include "actions/encounters/search_actions.h"
#include "actions/morvane/lair_actions.h"
#include "actions/morvane/trail_actions.h"
#include "actions/movement/bats_actions.h"
#include "actions/movement/move_action.h"
#include "dialogs/game_dialogs.h"
#include "local_player/prompts/choosing.h"
#include "local_player/prompts/device_loan.h"
#include "state/sequences.h"

namespace Crovask::Gameplay
{
namespace
{
// Works on a copy of the cards, so adding those of the second hideout leaves the first unchanged.
// hideHideout may be null; hideout may not.
CardRefs Ambushers(const HideoutPtr& hideout, const HideoutPtr& hideHideout, const GameState& state)
{
    std::vector<EncounterCardRef> cards = hideout->EncounterCards;
    if (hideHideout)
        std::ranges::copy(hideHideout->EncounterCards, std::back_inserter(cards));
    return ToCardRefs(Where(cards, [&](EncounterCardRef card) { return card.Data(state).CanAmbush; }));
}

/// Of the hunters at a hideout, the one whose move is the latest in the log. It need not be his turn, nor he on screen.
int LastToArrive(const Hideout& hideout, const GameController& controller)
{
    const Seats present = controller.State().GetHunterIndexesAtHideout(hideout);
    // Offset 0 is the latest entry, and the walk goes back until the log runs out. If hunters 1
    // and 3 are present and the log reads, from the latest, a search by 2, a forced move of 3 and
    // a move by 1, the answer is 3.
    for (int offset = 0; ActionPtr action = controller.GetLastProcessedAction(offset); ++offset)
    {
        // A forced move wraps the hunter's own movement. Without unwrapping it, the hunter whom
        // Morvane moved here would be missed.
        if (const auto forced = std::dynamic_pointer_cast<MorvaneMoveHunterAction>(action))
            action = forced->Movement;
        // Moves by hunters who are not at the hideout are passed over.
        if (IsA<MoveAction>(*action) && Contains(present, action->PlayerIdx))
            return action->PlayerIdx;
    }
    // No move by a hunter who is present was found.
    return NoSeat;
}

// A power card that has no location lends the space its own name.
std::string PlaceName(const Hideout& space, const ILocalisationService& texts)
{
    return space.IsPowerCardWithoutLocation() ? space.GetPowerCard()->Data().GetLocalisedName(texts)
                                              : space.LocationData()->GetLocalisedName(texts);
}
}

Task<> TrailPrompts::RunMorvaneChooseAmbushDialog(HideoutPtr hideout, HideoutPtr hideHideout)
{
    // He takes the device even when nothing can ambush, or the hunters would know as much.
    const DeviceLoan loan = co_await DeviceLoan::To(Seat(), MorvaneSeat);
    const CardRefs candidates = Ambushers(hideout, hideHideout, State());
    if (candidates.empty())
        co_await Dialogs().Ok().ShowOkDialog("ui_cannot_ambush", HideoutParam(*hideout), "ui_optional_suffix");
    // From none to all of the candidates may be picked; after the notice above, both bounds are 0.
    const CardRefs sprung = co_await PickCards(
        Context(), candidates, {"ui_confirm_encounter_cards_title", 0, static_cast<int>(candidates.size())});
    co_await loan.ReturnToViewedSeat();

    Seats targets;
    // Targets are looked up only if a card was sprung; otherwise the list stays empty. The action
    // is enqueued in both cases.
    if (!sprung.empty())
        targets =
            State().GetHunterIndexesAtHideoutWithActivePlayerFirst(*hideout, LastToArrive(*hideout, Controller()));
    co_await Context().Enqueue(InvokeEncounterCardsAction(MorvaneSeat, IdsOrDecline(sprung),
                                                          hideout->LocationCardRef.ID, targets, /*matureEffect*/ false,
                                                          /*isAmbush*/ true));
}

Task<> TrailPrompts::ChooseSearchedEncounterCardOrder(int playerIdx, std::vector<EncounterCardRef> encounters,
                                                      int locationId)
{
    const CardRefs ordered = co_await OrderCards(Context(), ToCardRefs(encounters));
    // The order is sent as card IDs, first to last, together with the place that was searched.
    co_await Context().Enqueue(SearchOrderedEncountersAction(playerIdx, locationId, CardIdsOf(ordered)));
}

Task<> TrailPrompts::MorvanePlaceEncounterOnHideout(int hideoutIdx, bool hideoutIsLair)
{
    // hideoutIdx counts within the lairs or within the trail, as the flag says. An index beyond
    // the chosen list throws.
    const HideoutPtr space = (hideoutIsLair ? State().Lairs : State().LocationTrail).at(hideoutIdx);
    const DeviceLoan loan = co_await DeviceLoan::To(Seat(), MorvaneSeat);
    const CardRef card =
        co_await PickCard(Context(), ToCardRefs(State().MorvanePlayer().MorvaneHand().EncounterCards),
                          "ui_place_encounter_on_trail", {{"{location}", PlaceName(*space, Context().Texts)}});
    co_await Context().Enqueue(PlaceEncounterCardAction(MorvaneSeat, card.ID, hideoutIdx, hideoutIsLair));
    co_await loan.Return();
}

Task<> TrailPrompts::MorvaneChooseConvertToLair(HideoutPtr hideout)
{
    std::string question = Context().Text("ui_choice_promote_hideout_to_lair", {HideoutParam(*hideout)});
    // At the maximum the question only gains a warning line; he can still answer yes.
    if (std::ssize(State().Lairs) >= GameConfig::MAX_MORVANE_LAIR_COUNT)
        question += '\n' + Context().Text("ui_max_lairs_warning", {{"{n}", GameConfig::MAX_MORVANE_LAIR_COUNT}});

    const DeviceLoan loan = co_await DeviceLoan::To(Seat(), MorvaneSeat);
    const bool yes = co_await Dialogs().YesNo().ShowDialogPrelocalised(question);
    // A null hideout stands for his no.
    co_await Context().Enqueue(ConvertHideoutToLairAction(MorvaneSeat, yes ? hideout : nullptr));
    co_await loan.Return();
}

Task<> TrailPrompts::MorvaneChooseClearLairs(int minSelected)
{
    const DeviceLoan loan = co_await DeviceLoan::To(Seat(), MorvaneSeat);
    // He cannot be made to pick more than there are: a minimum of 2 with a single lair becomes 1.
    const int least = std::min(minSelected, static_cast<int>(State().Lairs.size()));
    const auto cleared = co_await Dialogs().Lairs().ShowSelectDialog("advanced_rules_lairs_discard", State(),
                                                                     /*respectRevealedState*/ false, least);
    // If clearing was demanded, the action is enqueued even with an empty list. If it was
    // voluntary, picking none enqueues nothing.
    if (minSelected > 0 || !cleared.empty())
    {
        // The action names lairs by position, so these are read while the list is still whole.
        const auto positions = Select(cleared, [&](const HideoutPtr& lair) { return IndexOf(State().Lairs, lair); });
        co_await Context().Enqueue(ClearLairsAction(MorvaneSeat, positions));
    }
    co_await loan.Return();
}

Task<> TrailPrompts::MorvaneChoosePlaceRumourToken()
{
    // The trail runs from the newest space, so this takes its front; a shorter trail simply gives
    // fewer.
    const auto newest =
        State().LocationTrail | std::views::take(GameConfig::RUMOUR_TOKEN_PLACEMENT_EXCLUSIVE_UPPER_BOUND);
    // A space qualifies if it has an encounter and no token yet.
    const auto spaces =
        Where(newest, [](const HideoutPtr& space) { return space->HasEncounterCard() && !space->HasRumourToken; });
    const auto picked =
        co_await PickTrailSpaces(Context(), MorvaneSeat, spaces, {"ui_place_rumour_token_choice", 0, 1});
    // He may place no token, which is sent as -1.
    co_await Context().Enqueue(PlaceRumourTokenAction(MorvaneSeat, picked.empty() ? -1 : picked.front()));
}

Task<> TrailPrompts::MorvaneChooseMaturedEncounterCardOrder()
{
    const HideoutPtr space = State().EncounterState.MaturingHideout;
    // Checked before the device changes hands.
    Require(space != nullptr, "No encounters are maturing");
    const DeviceLoan loan = co_await DeviceLoan::To(Seat(), MorvaneSeat);
    const CardRefs ordered = co_await OrderCards(Context(), ToCardRefs(space->EncounterCards));
    co_await Context().Enqueue(MatureOrderedEncountersAction(MorvaneSeat, CardIdsOf(ordered)));
    co_await loan.Return();
}

Task<> TrailPrompts::MorvaneChooseEventCardFromDiscard(std::vector<EventCardRef> cards)
{
    const DeviceLoan loan = co_await DeviceLoan::To(Seat(), MorvaneSeat);
    const CardRef card = co_await PickCard(Context(), ToCardRefs(cards), "ui_choice_morvane_event_card_title");
    co_await Context().Enqueue(ReceiveMorvaneEventCardFromDiscardAction(MorvaneSeat, card.ID));
    co_await loan.Return();
}

Task<> TrailPrompts::MorvaneChooseNodeResolveEffects(EncounterCardRef cardToResolve, NodeList filteredNodes,
                                                     std::string selectPurposeKey)
{
    // Holds one place or none; if no place is picked, the action is still enqueued with an empty
    // list.
    std::vector<int> places;
    if (const CVKNode* place =
            co_await PickPlace(Context(), MorvaneSeat, Context().Text(selectPurposeKey), filteredNodes))
        places.push_back(place->ID);
    co_await Context().Enqueue(ResolveEffectInLocationAction(MorvaneSeat, cardToResolve.ID, places));
}

// Shared by the ambush notice and the lair question, whose texts both take {hideout}.
LocaleParam TrailPrompts::HideoutParam(const Hideout& hideout) const
{
    return {"{hideout}", hideout.ToLocalisedString(Context().Texts)};
}
}
