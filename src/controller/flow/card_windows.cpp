/*
 * Runs the windows in which seats may play event or item cards out of turn, and builds the
 * question put to each seat. A window works out who can play, asks those seats in turn, runs each
 * answer and works the seats out again, while a `Table` decides who is next and when to stop. The
 * type of the trigger, event or item, selects the hand that is searched and the question that is
 * asked. Human and computer answers are held to the same test of what was on offer.
 */
#include "controller/flow/card_windows.h"

#include "actions/cards/event_card_actions.h"
#include "actions/cards/item_card_actions.h"
#include "ai/ai_delegate.h"
#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "state/game_state.h"
#include "state/sequences.h"

#include <algorithm>
#include <bitset>

namespace Crovask::Core
{
namespace
{
using SeatSet = std::bitset<SeatCount>;

/// Who has said what in one window.
class Table
{
public:
    // Seats that cannot play at the start count as having answered, so they never hold the window
    // open.
    explicit Table(SeatSet canPlay) : _canPlay(canPlay), _unanswered(canPlay) {}

    bool OnlyOneCanPlay() const { return _canPlay.count() == 1; }

    /// The next seat round the table that can play. Those passed over count as having declined.
    int NextAfter(int seat)
    {
        // Ends only if some seat can play, which `RunWindow` ensures before the first call and
        // `ClosesAfter` before each later one. Noting a decline also wipes an earlier play by a
        // seat that has since run out of usable cards.
        for (seat = (seat + 1) % SeatCount; !_canPlay[seat]; seat = (seat + 1) % SeatCount)
            Note(seat, false);
        return seat;
    }

    // Say hunters 0 and 2 can play throughout. If 0 plays and 2 declines, the play by 0 keeps the
    // window open and 0 is asked again; if he now declines, it closes. A seat that is alone in
    // being able to play gets one answer, even if that was a play.
    bool ClosesAfter(int seat, bool played, SeatSet canPlay)
    {
        _canPlay = canPlay;
        Note(seat, played);
        const bool nobodyElseCanPlay = SeatSet(_canPlay).reset(seat).none();
        const bool allDeclined = _played.none() && _unanswered.none();
        // Without this case Morvane's own last play would keep `_played` filled, and he would be
        // asked again although every hunter has let it pass. It applies only when the last hunter
        // seat itself has answered, and not while Morvane still owes his first answer.
        const bool huntersLetItPass =
            seat == HunterCount - 1 && SeatSet(_played).reset(MorvaneSeat).none() && !_unanswered[MorvaneSeat];
        return nobodyElseCanPlay || allDeclined || huntersLetItPass;
    }

private:
    void Note(int seat, bool played)
    {
        _unanswered[seat] = false;
        _played[seat] = played;
    }

    SeatSet _canPlay;
    SeatSet _unanswered;
    /// The seats whose latest answer was a play.
    SeatSet _played;
};

template <typename Trigger>
SeatSet SeatsThatCanPlay(Trigger trigger, const CardWindow& window, GameState& state, GameController& controller)
{
    // An empty `admits` lets every seat in. A seat it rejects is not searched for cards.
    SeatSet seats;
    for (Player& player : state.Players)
        seats[player.Seat] =
            (!window.admits || window.admits(player)) && HasUsableCard(player, trigger, state, controller);
    return seats;
}

template <typename Trigger>
Task<> RunWindow(Trigger trigger, CardWindow window, GameState& state, GameController& controller)
{
    const auto canPlay = [&] { return SeatsThatCanPlay(trigger, window, state, controller); };
    if (canPlay().none())
        co_return;
    co_await controller.Road().RunLeftovers();
    // Worked out again because the leftovers may have changed who can play. A table without any
    // seat would make `NextAfter` loop for ever.
    const SeatSet seats = canPlay();
    if (seats.none())
        co_return;

    Table table(seats);
    for (int seat = table.NextAfter(MorvaneSeat);; seat = table.NextAfter(seat))
    {
        const auto answer =
            co_await controller.Ask(seat, OptionalCardQuestion(seat, trigger, window.multiChoice, state, controller));
        // The table still holds the seats from before this answer, as `ClosesAfter` has not
        // updated it yet.
        if (window.returnViewTo != NoSeat && table.OnlyOneCanPlay())
            co_await controller.UIDelegate().SwitchToPlayer(window.returnViewTo, true, false, true);
        co_await controller.RunAnswer(answer);
        // `canPlay` is called after the answer has run, so cards just spent or gained count. Once
        // the game is over the table is no longer consulted.
        if (controller.EndGameCriteriaMet() || table.ClosesAfter(seat, !answer->IsCancel(), canPlay()))
            co_return;
        co_await controller.Road().RunLeftovers();
    }
}

// The trigger's value is not used here; its type alone selects the overload, and so the hand.
const auto& CardsFor(EventPlayTriggers, const Player& player)
{
    return player.Hand().EventCards;
}

const auto& CardsFor(ItemPlayTriggers, const Player& player)
{
    return player.Hand().ItemCards;
}

template <typename Trigger>
std::vector<int> UsableCardIds(const Player& player, Trigger trigger, const GameState& state,
                               const GameController& controller)
{
    return CardIdsOf(
        Where(CardsFor(trigger, player), [&](auto card) { return card.IsUsable(player, state, controller, trigger); }));
}

/// Asked for every seat, several times over, at every window: so it stops at the first card and lists nothing.
template <typename Trigger>
bool HasAnyUsableCard(const Player& player, Trigger trigger, const GameState& state, const GameController& controller)
{
    return std::ranges::any_of(CardsFor(trigger, player),
                               [&](auto card) { return card.IsUsable(player, state, controller, trigger); });
}

/// Whether the play declines, or names only cards that its seat holds and can use on the trigger, each of them once.
template <typename Play, typename Trigger>
bool IsOfferedPlay(const Play& play, const std::vector<int>& ids, Trigger trigger, bool multiChoice,
                   const GameState& state, const GameController& controller)
{
    // A decline is accepted before its trigger or card IDs are looked at.
    if (play.IsCancel())
        return true;
    const std::vector<int> usable = UsableCardIds(state.PlayerAt(play.PlayerIdx), trigger, state, controller);
    // With three usable cards the limit is 3 under `multiChoice` and 1 otherwise.
    return play.PlayTriggers == trigger && IsPickFrom(ids, usable, multiChoice ? static_cast<int>(usable.size()) : 1);
}

Task<> AskForEventCards(IUIDelegate& view, int seat, EventPlayTriggers trigger, bool multiChoice)
{
    co_await view.RunOptionalEventCardDialog(seat, trigger, multiChoice);
}
}

Task<> CheckPlayableCards(EventPlayTriggers trigger, GameState& state, GameController& controller, CardWindow window)
{
    return RunWindow(trigger, std::move(window), state, controller);
}

Task<> CheckPlayableCards(ItemPlayTriggers trigger, GameState& state, GameController& controller, CardWindow window)
{
    return RunWindow(trigger, std::move(window), state, controller);
}

bool HasUsableCard(Player& player, EventPlayTriggers trigger, GameState& state, GameController& controller)
{
    return HasAnyUsableCard(player, trigger, state, controller);
}

bool HasUsableCard(Player& player, ItemPlayTriggers trigger, GameState& state, GameController& controller)
{
    return HasAnyUsableCard(player, trigger, state, controller);
}

Question<InvokeAction> OptionalCardQuestion(int seat, EventPlayTriggers trigger, bool multiChoice, GameState& state,
                                            GameController& controller)
{
    // The callbacks run after this function has returned, so they copy the seat, trigger and flag.
    // The state and the controller are held by reference and must outlive the question.
    return {
        .human = [=](IUIDelegate& view) { return AskForEventCards(view, seat, trigger, multiChoice); },
        .computer =
            [=, &state, &controller] {
                return AI::AIDelegate::ChooseOptionalEventCard(seat, trigger, multiChoice, state, controller);
            },
        .isOffered =
            [=, &state, &controller](const InvokeAction& answer) {
                if (const auto* play = dynamic_cast<const InvokeEventCardAction*>(&answer))
                    return IsOfferedPlay(*play, {play->EventCardID}, trigger, multiChoice, state, controller);
                // An answer may name one card or several, in two action types. An action of
                // neither type gives null here and is refused.
                const auto* play = dynamic_cast<const InvokeEventCardsAction*>(&answer);
                return play && IsOfferedPlay(*play, play->EventCardIDs, trigger, multiChoice, state, controller);
            },
    };
}

Question<InvokeAction> OptionalCardQuestion(int seat, ItemPlayTriggers trigger, bool multiChoice, GameState& state,
                                            GameController& controller)
{
    return {
        .human = [=](IUIDelegate& view) { return view.RunOptionalItemCardChoiceDialog(seat, trigger, multiChoice); },
        .computer =
            [=, &controller] {
                return AI::AIDelegate::HunterChooseOptionalItemCard(seat, trigger, multiChoice, controller);
            },
        .isOffered =
            [=, &state, &controller](const InvokeAction& answer) {
                if (const auto* play = dynamic_cast<const InvokeItemCardAction*>(&answer))
                    return IsOfferedPlay(*play, {play->ItemCardID}, trigger, multiChoice, state, controller);
                const auto* play = dynamic_cast<const InvokeItemCardsAction*>(&answer);
                return play && IsOfferedPlay(*play, play->ItemCardIDs, trigger, multiChoice, state, controller);
            },
    };
}
}
