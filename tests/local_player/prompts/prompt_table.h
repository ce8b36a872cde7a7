#pragma once

#include "actions/actions.h"
#include "support/game_table.h"

namespace Crovask::Tests
{
using namespace Gameplay;
using Names = std::vector<std::string>;

/// The game screen, shared by three people: one plays Tressolin and Ostrevan, one Pelloway and Quillane, one Morvane.
///
/// Every hand of items and events is empty. Tressolin is in Paris and about to act; Morvane's trail is Metz, Stuttgart,
/// Kassel, Bremen, North Sea, London.
class PromptTable : public GameTable
{
public:
    explicit PromptTable(ScenarioOptions options = {});

    /// Opens the screen, with the device in the hands of whoever is to act.
    void Begin();

    /// Logs an action, as the action bar does.
    template <class Action>
    void Take(Action action)
    {
        Game.Controller().EnqueueAction(std::move(action)).Forget();
        Wait();
    }

    /// A notice must be asking for the device to go to this seat; it is acknowledged.
    void HandOver(int seat);
    /// Presses OK on a notice or a played card, which must show the text.
    void Acknowledge(const QString& text);
    /// The cards in the open carousel.
    Names Offered() const;
    /// Turns the open carousel to the card and takes it.
    void Pick(std::string_view card);
    /// Adds the cards, in this order, in the multi-select dialog and confirms.
    void PickSeveral(const Names& cards);

    Names OfferedPlaces() const;
    std::vector<MapConnectionSelectable*> OfferedRoutes() const;

    /// Says yes to everything and takes the first of whatever is offered, until the game is between two turns.
    void PlayAlong();

    /// Takes a picture of a screen on which no text may be cut short.
    void Look(const QString& name);

    template <class Action>
    const Action& Last() const
    {
        const auto logged = Game.Logged<Action>();
        Require(!logged.empty(), "No such action is in the log");
        return *logged.back();
    }

    GameDialogs& Dialogs() const { return Context().Dialogs; }
    bool IsIdle() const { return Game.Controller().Road().IsBetweenTurns(); }

private:
    DraggableCardCarousel& OpenCarousel() const;
    void TurnTo(std::string_view card);
    bool AnswerDialog();
    void AnswerMap();
};
}
