#pragma once

#include "engine/objects/component.h"
#include "state/card_choice_type.h"
#include "state/fwd.h"

#include <deque>

namespace Crovask::Gameplay
{
/// One draw pile, which keeps its count up to date.
class DeckUI : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT

public:
    /// The kinds of `CardChoiceType` that have a deck.
    enum class Pile
    {
        Events = static_cast<int>(Core::CardChoiceType::Event),
        Items = static_cast<int>(Core::CardChoiceType::Item),
        Tickets = static_cast<int>(Core::CardChoiceType::Rail),
        Encounters = static_cast<int>(Core::CardChoiceType::Encounter),
    };
    Q_ENUM(Pile)

    CROVASK_PROPERTY(Pile, pile, Pile::Events)
    CROVASK_PROPERTY(int, count)

public:
    using Component::Component;

    void Init(const Core::GameState& state);

protected:
    void OnEnabled() override;

    virtual void Refresh() { Resize(DeckCount()); }
    void Resize(int count) { _count = count; }
    int DeckCount() const;

    const Core::GameState* _gameState = nullptr;

private:
    void OnRequestUpdateDeckUI(Core::CardChoiceType cardType);
};

/// The event pile, whose top card shows by its back whose it is. Cards taken in quick succession are shown one by one.
class EventDeckUI : public DeckUI
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_PROPERTY(double, cardSwapTimeInSeconds, 0.5)
    /// The top card is one of Morvane's.
    CROVASK_PROPERTY(bool, morvaneOnDeck)

public:
    using DeckUI::DeckUI;

    /// The top card has been taken, and the next one shows.
    Q_SIGNAL void swapped();

protected:
    void OnEnabled() override;
    void Refresh() override;

private:
    struct Picture
    {
        bool MorvaneOnDeck;
        int Count;
    };

    Picture CurrentPicture() const;
    void Show(Picture picture);
    void OnEventDeckTakenFromTop();
    Task<> SwapRoutine();

    /// While a swap is on show, it is the first of these.
    std::deque<Picture> _queuedOnEventDeck;
};
}
