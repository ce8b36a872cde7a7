#pragma once

#include "dialogs/cards/card_list.h"
#include "engine/objects/component.h"

namespace Crovask::Gameplay
{
/// What a space shows: each of its cards, face up or down, and whether a rumour token lies there. A card that turns
/// over changes it, though the cards stay the same.
struct SpaceLook
{
    std::vector<std::pair<const Core::ICard*, bool>> Cards;
    bool RumourToken = false;

    /// Of no space, nothing.
    static SpaceLook Of(const Core::HideoutPtr& hideout);
    bool operator==(const SpaceLook&) const = default;
};

/// Each card of the list, and whether it lies face up.
std::vector<std::pair<const Core::ICard*, bool>> FacesOf(const CardList& cards);

/// One space of the trail, or one lair, inside a dialog: its top cards, its rumour token and its two buttons.
class HideoutDialogUI : public Engine::Component
{
    Q_OBJECT
    QML_NAMED_ELEMENT(HideoutDialogUIBase)
    /// The card that names the place, and the one that peeps out from under it: a power card or his combat card.
    CROVASK_PROPERTY(QVariant, topCard)
    CROVASK_PROPERTY(QVariant, bottomCard)
    CROVASK_PROPERTY(bool, occupied)
    CROVASK_PROPERTY(bool, respectRevealedState)
    CROVASK_PROPERTY(int, encounterCount)
    CROVASK_PROPERTY(bool, hasRumourToken)
    CROVASK_PROPERTY(bool, offered)
    CROVASK_PROPERTY(bool, chosen)

public:
    using Component::Component;

    /// A null hideout leaves the space empty.
    void Setup(Core::HideoutPtr hideout, bool respectRevealedState, const Core::GameState& state, bool offered);
    void SetChosen(bool chosen) { _chosen = chosen; }
    /// Whether the space has changed since it was drawn: a card has come or gone, or turned over.
    bool HasFallenBehind() const { return SpaceLook::Of(_hideout) != _look; }
    /// Draws the same space anew, still offered and chosen as it was.
    void Redraw(const Core::GameState& state);

    const Core::HideoutPtr& Hideout() const { return _hideout; }

    /// Every card of the space, as its view button shows them.
    const CardList& Cards() const { return _cards; }

private:
    Core::HideoutPtr _hideout;
    CardList _cards;
    SpaceLook _look;
};
}
