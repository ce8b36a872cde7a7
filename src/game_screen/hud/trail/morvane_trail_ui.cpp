/*
 * Spreads the game's trail over the slots, matching the two by index. `Mount` collects the slots,
 * so until it has run there are none to update or to find. News about a hideout is passed to the
 * slot that shows it, found by the hideout itself and not by its position, and is dropped if there
 * is no such slot.
 */
#include "game_screen/hud/trail/morvane_trail_ui.h"

#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "game_screen/events/scene_game.h"
#include "state/events/morvane_events.h"
#include "state/game_state.h"

namespace Crovask::Gameplay
{
namespace
{
HideoutPtr TrailSpace(std::size_t index)
{
    const std::vector<HideoutPtr>& trail = SceneGame::State().LocationTrail;
    // A slot past the end of the trail gets null, which empties it: with four hideouts, index 4 is
    // the first empty space.
    return index < trail.size() ? trail[index] : nullptr;
}
}

void MorvaneTrailUI::Mount()
{
    _hasLairsButton = SceneGame::State().Config.AdvancedRules.Lairs;
    CountLairs();

    _hideouts = Engine::FindAllBelow<HideoutUI>(this);
    for (std::size_t index = 0; index < _hideouts.size(); ++index)
        _hideouts[index]->Mount(TrailSpace(index));
}

void MorvaneTrailUI::UpdateTrail()
{
    // The tasks are not awaited, so the slots go through their pauses side by side and the caller
    // does not wait for them.
    for (std::size_t index = 0; index < _hideouts.size(); ++index)
        _hideouts[index]->UpdateHideout(TrailSpace(index)).Forget();
}

Task<> MorvaneTrailUI::UpdateHideout(const Hideout& hideout)
{
    HideoutUI* slot = SlotOf(hideout);
    // Handing the slot its own hideout takes the cards away and lays them again as they now stand.
    return slot ? slot->UpdateHideout(slot->ShownHideout()) : Task<>::Completed();
}

void MorvaneTrailUI::ShowLairDialog()
{
    SceneGame::Controller().UIDelegate().ShowLairDialog();
}

void MorvaneTrailUI::ShowHideoutAttachedCards(int hideoutIdx)
{
    const HideoutPtr& hideout = _hideouts.at(hideoutIdx)->ShownHideout();
    if (!hideout)
        return;

    // Passed on as the dialog's respect for the revealed state, so that only Morvane's own view is
    // free of it.
    const bool keepsSecrets = !SceneGame::IsViewedByMorvane();
    _cardCarouselDialog
        ->ShowCards(hideout->GetAttachedCards(), "ui_hideout_attached_cards", /*canCancel=*/true, /*canSubmit=*/false,
                    nullptr, {{"{n}", hideoutIdx + 1}}, keepsSecrets)
        .Forget();
}

void MorvaneTrailUI::OnEnabled()
{
    const auto pass = [this](void (HideoutUI::*news)()) {
        return [this, news](const Hideout& hideout) { Tell(hideout, news); };
    };
    _whileEnabled += Hideout::EncounterCardRevealed.Subscribe(pass(&HideoutUI::RevealEncounterCard));
    _whileEnabled += Hideout::EncounterCardRemoved.Subscribe(pass(&HideoutUI::UpdateEncounterCards));
    _whileEnabled += Hideout::MorvaneCombatCardRemoved.Subscribe(pass(&HideoutUI::RemoveMorvaneCombatCard));
    // This event's subscribers return a task; a finished one keeps the sender from waiting while
    // the cards turn.
    _whileEnabled += Hideout::LocationCardRevealed.Subscribe([this](const Hideout& hideout) {
        Tell(hideout, &HideoutUI::RevealLocation);
        return Task<>::Completed();
    });
    _whileEnabled += MorvaneEvents::LairCreated.Subscribe(this, &MorvaneTrailUI::CountLairs);
    _whileEnabled += MorvaneEvents::LairCleared.Subscribe(this, &MorvaneTrailUI::CountLairs);
}

HideoutUI* MorvaneTrailUI::SlotOf(const Hideout& hideout) const
{
    // Compares addresses, not contents, so a copy of a hideout would not be found, and empty slots
    // never match.
    const auto found = std::ranges::find(_hideouts, &hideout, [](auto* slot) { return slot->ShownHideout().get(); });
    return found == _hideouts.end() ? nullptr : *found;
}

void MorvaneTrailUI::Tell(const Hideout& hideout, void (HideoutUI::*news)()) const
{
    if (HideoutUI* slot = SlotOf(hideout))
        (slot->*news)();
}

void MorvaneTrailUI::CountLairs()
{
    // Counts afresh from the state instead of adding or taking one, so a repeated event does no
    // harm. Lair events may come without a mounted scene, and then the old count stays.
    if (SceneGame::IsMounted())
        _lairCount = static_cast<int>(SceneGame::State().Lairs.size());
}
}
