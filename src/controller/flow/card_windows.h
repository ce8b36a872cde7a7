#pragma once

#include "cards/play_triggers.h"
#include "controller/question.h"
#include "runtime/task.h"
#include "state/fwd.h"
#include "state/game_action.h"

#include <functional>

namespace Crovask::Core
{
/// A moment at which cards may be played out of turn.
struct CardWindow
{
    /// One answer may play several cards.
    bool multiChoice = true;
    /// The seat to which the view goes back after an answer, when only one seat can play.
    int returnViewTo = NoSeat;
    /// Limits the window to some of the seats that hold a usable card. It is tested anew after every answer.
    std::function<bool(const Player&)> admits{};
};

/// Asks round the table, among the seats that hold a card usable on the trigger, until nobody wants to play any more.
Task<> CheckPlayableCards(EventPlayTriggers trigger, GameState& state, GameController& controller,
                          CardWindow window = {});
Task<> CheckPlayableCards(ItemPlayTriggers trigger, GameState& state, GameController& controller,
                          CardWindow window = {});

bool HasUsableCard(Player& player, EventPlayTriggers trigger, GameState& state, GameController& controller);
bool HasUsableCard(Player& player, ItemPlayTriggers trigger, GameState& state, GameController& controller);

/// "Do you play a card now?", for a rule that puts it to one seat with `Decide` or `Ask`.
Question<InvokeAction> OptionalCardQuestion(int seat, EventPlayTriggers trigger, bool multiChoice, GameState& state,
                                            GameController& controller);
Question<InvokeAction> OptionalCardQuestion(int seat, ItemPlayTriggers trigger, bool multiChoice, GameState& state,
                                            GameController& controller);
}
