#pragma once

#include "actions/actions.h"
#include "support/scenario.h"

#include <gmock/gmock.h>

namespace Crovask::Tests
{
using When = EventPlayTriggers;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int Lord = 0;
constexpr int Doctor = 1;

/// A game with the shipped content and every power, in which all seats are scripted and hold no items or events.
///
/// Lord Tressolin, who has 11 health, is in Paris and about to act. Morvane is one road away, at the head of the trail
/// Metz, Stuttgart, Kassel, Bremen, North Sea, London.
class CardTable : public Scenario
{
public:
    CardTable();

    /// Gives the seat an event, and answers the action that plays it.
    InvokeEventCardAction Event(int seat, std::string_view card, When trigger);
    /// Lord Tressolin plays an event on his turn.
    template <typename... Answers>
    void LordPlays(std::string_view card, Answers... answers)
    {
        PlayUsable(Event(Lord, card, When::Day), std::move(answers)...);
    }
    /// The hunters pass until Morvane's turn, and he plays an event.
    template <typename... Answers>
    void MorvanePlays(std::string_view card, Answers... answers)
    {
        AdvanceTo(TimePhase::Morvane);
        PlayUsable(Event(MorvaneSeat, card, When::Morvane), std::move(answers)...);
    }
    /// An ally is drawn, and is kept or else used once.
    void Recruit(int seat, std::string_view card);
    template <typename... Answers>
    void UseOnce(int seat, std::string_view card, Answers... answers)
    {
        Play(Event(seat, card, When::Immediately), SelectCardResolveEffectAction{seat, 1}, std::move(answers)...);
    }

    MoveByRoad Ride(std::string_view to, bool asAction = true);
    /// The hunters pass until Morvane's turn, and he moves to Dijon, which pushes London off the trail.
    void MorvaneMovesOn();
    /// Lord Tressolin searches Kassel and finds the encounter.
    void Search(std::string_view encounter);
    /// Lord Tressolin rides into Kassel and is ambushed by the encounter.
    void Ambush(std::string_view encounter);
    /// The encounter slides off the trail in London.
    int Mature(std::string_view encounter);

    /// Morvane fights from now on with these cards only, and always holds each of them. Three at most.
    void Arm(std::vector<std::string> cards);
    /// Lord Tressolin, and anyone else in Metz, fights Morvane there.
    void Fight(std::vector<std::string> morvanesCards);
    void Choose(int hunter, std::string_view card);
    /// A round in which Lord Tressolin is engaged. Any other hunter has yet to choose.
    void Round(std::string_view hunters, std::string_view morvanes);
    void Engage(std::string_view morvanes);

    int Wounds(int seat) const;
    bool InCombat() const { return State().CombatState.InCombat; }
    /// The trail spaces that lie face up, counted from 1.
    std::vector<int> Revealed() const;
    const std::vector<EncounterCardRef>& EncountersAt(std::string_view location) const;
    int Tokens(TokenType type) const;

private:
    template <typename... Answers>
    void PlayUsable(InvokeEventCardAction play, Answers... answers)
    {
        ExpectUsable(play);
        Play(std::move(play), std::move(answers)...);
    }

    void ExpectUsable(const InvokeEventCardAction& play) const;
};

/// One thing that a card's text promises.
struct CardCase
{
    std::string Card;
    std::string Promise;
    void (*Play)(CardTable& game);
};

using CardCases = std::vector<CardCase>;

CardCases CombatCardCases();
CardCases EncounterCases();
CardCases HunterEventCases();
CardCases ItemCases();
CardCases MorvaneEventCases();
CardCases PowerCases();
}
