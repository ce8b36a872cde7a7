/*
 * Asks a seat whether it plays cards and which option of a card it takes, and queues the answer as
 * an action. The optional windows first filter the hand down to usable cards, then `RunWindow`
 * asks and answers; a refusal is an answer too, carried by `NullCardID`. Prompts with buttons go
 * through `AskOption`, which moves the device to the chooser, and `HandBackAfter`, which returns
 * it once the answer is queued. While cards are being offered, the guard from `BlockSeals` has to
 * stay alive.
 */
#include "local_player/prompts/card_play_prompts.h"

#include "actions/cards/event_card_actions.h"
#include "actions/cards/item_card_actions.h"
#include "actions/replies/choice_replies.h"
#include "cards/conditions/usable_conditions.h"
#include "dialogs/game_dialogs.h"
#include "local_player/core/hot_seat.h"
#include "local_player/prompts/choosing.h"
#include "runtime/scope_exit.h"
#include "state/sequences.h"

namespace Crovask::Gameplay
{
namespace
{
const SelfDataIsInPlayUsableCondition* AsInPlayTest(const ConditionList::value_type& condition)
{
    return dynamic_cast<const SelfDataIsInPlayUsableCondition*>(condition.get());
}

bool ForbidsCopyInPlay(const ConditionList& conditions)
{
    // The cast gives null for conditions of another type, so it is tested before `Inverted` is
    // read. An inverted test is one that asks for no copy in play.
    return std::ranges::any_of(
        conditions, [](const auto& condition) { return AsInPlayTest(condition) && AsInPlayTest(condition)->Inverted; });
}

/// Whether the card would be of no use once a copy of it is in play.
bool IsOneAtATime(EventCardRef card, const Player& player, const GameController& controller)
{
    const GameState& state = controller.State();
    const auto& groups = card.Data(state).ResolveEffects;
    const auto holdsOnOtherGrounds = [&](const ConditionList& conditions) {
        return std::ranges::any_of(conditions, [&](const auto& condition) {
            return !AsInPlayTest(condition) && condition->ConditionMet(player, card, state, controller);
        });
    };
    // In an "all" list one such test is enough to rule out a second copy. In an "any" list another
    // condition can still carry the card: with "no copy in play" or "some other condition", the
    // card counts as one at a time only while no other condition in the "any" lists is met.
    return std::ranges::any_of(groups, ForbidsCopyInPlay, &CardPlayConditions::PlayConditionsAll) ||
           (std::ranges::any_of(groups, ForbidsCopyInPlay, &CardPlayConditions::PlayConditionsAny) &&
            std::ranges::none_of(groups, holdsOnOtherGrounds, &CardPlayConditions::PlayConditionsAny));
}

/// `confirmedCheckList` gathers what one window has offered so far.
bool OptionalEventCardDialogCardCheck(EventCardRef card, const Player& player, EventPlayTriggers playTriggers,
                                      std::vector<const EventCardData*>& confirmedCheckList,
                                      const GameController& controller)
{
    const EventCardData* data = &card.Data(controller.State());
    // Of two copies of a one-at-a-time card the first is offered and noted, and the second is then
    // found in the list and left out. Usability is tested first, so an unusable copy is not noted
    // and does not block a later one. Copies are recognised by the address of their shared data.
    if (!card.IsUsable(player, controller.State(), controller, playTriggers) ||
        (Contains(confirmedCheckList, data) && IsOneAtATime(card, player, controller)))
        return false;
    confirmedCheckList.push_back(data);
    return true;
}

/// Lets the seat play some of the cards or none, and tells whether it played any.
template <class PlayOne, class PlaySeveral, class Triggers>
Task<bool> RunWindow(PlayerContext& context, int seat, CardRefs cards, std::string titleKey, Triggers playTriggers,
                     bool multiChoice)
{
    // A window that plays one card asks for one, in the carousel: offering them all in the multi-select dialog and
    // playing only the first chosen would drop the others without a word.
    const int most = multiChoice ? static_cast<int>(cards.size()) : 1;
    const CardRefs played = co_await PickCards(context, cards, {titleKey, 0, most});
    // The action is queued even when nothing was offered or picked. `front()` is valid then as
    // well, since `IdsOrDecline` gives the Null card's ID in place of an empty list.
    if (multiChoice)
        co_await context.Enqueue(PlaySeveral(seat, IdsOrDecline(played), playTriggers));
    else
        co_await context.Enqueue(PlayOne(seat, IdsOrDecline(played).front(), playTriggers));
    co_return !played.empty();
}

/// Hands the device to the chooser, and gives the position of the option he presses.
Task<int> AskOption(PlayerContext& context, int seat, std::string titleKey, std::vector<ChoiceButton> choices,
                    CardRef card)
{
    // Disabled options stay in the list, so that the position the dialog gives back is also the
    // position in `choices`.
    const auto options = Select(choices, [](const ChoiceButton& choice) {
        return ResolveEffectChoiceDialog::Option{choice.TextKey, choice.Enabled};
    });
    co_await context.Seat().PassControlToPlayer(context.Seat().PassedToPlayerIdx(), seat);
    co_return co_await context.Dialogs.ResolveEffectChoice().ShowChoiceDialog(options, titleKey,
                                                                              card.GetCard(context.State()));
}

/// The device returns to the seat on screen, unless the chooser has more to choose.
Task<> HandBackAfter(const ChoiceButton& chosen, HotSeat& device)
{
    return chosen.LeadsToMoreChoices ? Task<>::Completed()
                                     : device.PassControlToPlayer(device.PassedToPlayerIdx(), device.PlayerIdx());
}
}

// The caller must keep the result in a named variable, or the block ends at once. As the return
// type is deduced, this definition has to stand above its uses.
auto CardPlayPrompts::BlockSeals()
{
    SetIsResolvingCards(true);
    return ScopeExit([this] { SetIsResolvingCards(false); });
}

Task<bool> CardPlayPrompts::RunOptionalEventCardDialog(int idx, EventPlayTriggers playTriggers, bool multiChoice)
{
    const Player& player = State().PlayerAt(idx);
    std::vector<const EventCardData*> confirmed;
    // The check writes to `confirmed` as it filters, so the order of the visit decides which copy
    // of a card is offered.
    const CardRefs cards = ToCardRefs(Where(player.Hand().EventCards, [&](EventCardRef card) {
        return OptionalEventCardDialogCardCheck(card, player, playTriggers, confirmed, Controller());
    }));

    const auto blocked = BlockSeals();
    // The device and the screen move only when there is something to offer and no combat is
    // running. With no cards, `RunWindow` still sends the refusal, without a dialog.
    if (!cards.empty() && !State().CombatState.InCombat)
        co_await Seat().SwitchToPlayer(idx, /*passControl*/ true);
    co_return co_await RunWindow<InvokeEventCardAction, InvokeEventCardsAction>(
        Context(), idx, cards, "ui_choice_event_cards_title", playTriggers, multiChoice);
}

Task<> CardPlayPrompts::RunOptionalItemCardChoiceDialog(int hunterIdx, ItemPlayTriggers playTriggers, bool multiChoice)
{
    const Player& hunter = State().PlayerAt(hunterIdx);
    const CardRefs cards = ToCardRefs(Where(hunter.Hand().ItemCards, [&](ItemCardRef card) {
        return card.IsUsable(hunter, State(), Controller(), playTriggers);
    }));

    const auto blocked = BlockSeals();
    co_await RunWindow<InvokeItemCardAction, InvokeItemCardsAction>(
        Context(), hunterIdx, cards, "ui_choice_item_cards_title", playTriggers, multiChoice);
}

Task<> CardPlayPrompts::RunChoosePlayEventCardImmediatelyDialog(int idx, EventCardRef eventCardRef,
                                                                std::string titleKey, std::vector<ChoiceButton> choices)
{
    const auto answer = [&](int cardId) {
        return Context().Enqueue(InvokeEventCardAction(idx, cardId, EventPlayTriggers::ImmediatelyOptional));
    };
    // With no option enabled the card is declined at once and the device stays where it is. This
    // also covers an empty list, which `choices.at` below could not serve.
    if (std::ranges::none_of(choices, &ChoiceButton::Enabled))
        co_return co_await answer(NullCardID);

    const auto blocked = BlockSeals();
    const ChoiceButton& chosen = choices.at(co_await AskOption(Context(), idx, titleKey, choices, eventCardRef));
    // The option is told by its text key: whichever other button is pressed, the card is not
    // played now.
    co_await answer(chosen.TextKey == "card_choice_immediately" ? eventCardRef.ID : NullCardID);
    co_await HandBackAfter(chosen, Seat());
}

Task<> CardPlayPrompts::RunChooseResolveEffectDialog(int idx, std::string title, std::vector<ChoiceButton> choices,
                                                     CardRef associatedCard)
{
    const int chosen = co_await AskOption(Context(), idx, title, choices, associatedCard);
    // Here the bare position is the answer, so the order of `choices` must be the one that the
    // action expects.
    co_await Context().Enqueue(SelectCardResolveEffectAction(idx, chosen));
    co_await HandBackAfter(choices.at(chosen), Seat());
}

Task<> CardPlayPrompts::RunYesNoChoiceActionDialog(int playerIdx, std::string titleKey)
{
    const bool yes = co_await Dialogs().YesNo().ShowDialog(titleKey);
    co_await Context().Enqueue(YesNoChoiceAction(playerIdx, yes));
}
}
