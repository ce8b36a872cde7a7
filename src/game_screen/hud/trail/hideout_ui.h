#pragma once

#include "game_screen/cards/card_template.h"

namespace Crovask::Gameplay
{
/// A place in a trail slot where a card may lie. The card stays bound while it fades away.
class TrailPlace : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_REQUIRED(Crovask::Gameplay::CardTemplate*, view)
    CROVASK_PROPERTY(bool, shown)

public:
    using Component::Component;

    /// Face up if the card has been revealed, unless a state is given.
    void ShowCard(const ICard& card, std::optional<CardVisualState> state = {});
    void Hide() { _shown = false; }
    void TurnUpIfRevealed();
};

/// One space of the trail.
class HideoutUI : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_REQUIRED(Crovask::Gameplay::TrailPlace*, locationPlace)
    CROVASK_REQUIRED(Crovask::Gameplay::TrailPlace*, encounterPlace)
    /// For a combat card, or a power card that was laid together with a location.
    CROVASK_REQUIRED(Crovask::Gameplay::TrailPlace*, combatCardPlace)

    /// Its cards are on show, and may be looked through.
    CROVASK_PROPERTY(bool, occupied)
    CROVASK_PROPERTY(bool, hasRumourToken)
    /// Such as "+2"; empty when there is no more than meets the eye.
    CROVASK_PROPERTY(QString, additionalCards)

public:
    static constexpr Seconds ANIMATOR_UPDATE_DELAY{0.67};

    using Component::Component;

    /// Null for an empty space.
    const HideoutPtr& ShownHideout() const { return _hideout; }

    /// Shows the hideout at once.
    void Mount(HideoutPtr hideout);
    /// Takes the old cards away, and lays the new ones after a pause.
    Task<> UpdateHideout(HideoutPtr hideout);

    void UpdateEncounterCards();
    void RevealEncounterCard() { _encounterPlace->TurnUpIfRevealed(); }
    void RevealLocation();
    void RemoveMorvaneCombatCard();

private:
    Task<> ShowCardsSoon();
    void ShowCards();
    void RemoveHideoutCards();
    void UpdateAdditionalCardsLabel();

    Engine::Injected<ILocalisationService> _localisation;
    HideoutPtr _hideout;
};
}
