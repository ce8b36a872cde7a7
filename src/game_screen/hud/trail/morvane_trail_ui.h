#pragma once

#include "dialogs/cards/card_carousel_dialog.h"
#include "game_screen/hud/trail/hideout_ui.h"

namespace Crovask::Gameplay
{
/// Morvane's trail as a row of the `HideoutUI`s below it, newest first, and the button that shows his lairs.
class MorvaneTrailUI : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_PROPERTY(Crovask::Gameplay::CardCarouselDialog*, cardCarouselDialog)
    /// The game is played with lairs.
    CROVASK_PROPERTY(bool, hasLairsButton)
    CROVASK_PROPERTY(int, lairCount)

public:
    using Component::Component;

    /// Shows the scene's game as it stands.
    void Mount();

    void UpdateTrail();
    /// Both ignore a hideout that is not on the trail.
    Task<> UpdateHideout(const Hideout& hideout);
    void UpdateEncounterCards(const Hideout& hideout) { Tell(hideout, &HideoutUI::UpdateEncounterCards); }

    Q_INVOKABLE void ShowLairDialog();
    Q_INVOKABLE void ShowHideoutAttachedCards(int hideoutIdx);

protected:
    void OnEnabled() override;

private:
    HideoutUI* SlotOf(const Hideout& hideout) const;
    void Tell(const Hideout& hideout, void (HideoutUI::*news)()) const;
    void CountLairs();

    std::vector<HideoutUI*> _hideouts;
};
}
