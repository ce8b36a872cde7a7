/*
 * Limits which controls of a group can be used while a timeline plays. The track records each
 * control's interactable flag at the start and settles the flags at the end, and its clips find
 * the group through their parent track.
 */
#include "ui_toolkit/effects/timeline_tracks.h"

namespace Crovask::UI
{
void SelectableGroupInteractiveTrack::Begin(Engine::Director& director)
{
    // Recorded before the base class begins. Clearing first keeps the states of an earlier run out
    // of a later Revert.
    _initialStates.clear();
    if (group())
        for (Engine::Selectable* control : _group->Selectables())
            _initialStates.emplace_back(control, control->interactable());
    ClipTrack::Begin(director);
}

void SelectableGroupInteractiveTrack::Finish(Engine::Director& director)
{
    ClipTrack::Finish(director);
    if (!group() || postPlaybackState() == PostPlaybackState::LeaveAsIs)
        return;
    // Only Active and Inactive get this far, so the comparison gives true for Active and false for
    // Inactive.
    if (postPlaybackState() != PostPlaybackState::Revert)
        return _group->SetButtonsInteractive(postPlaybackState() == PostPlaybackState::Active);
    // A control destroyed during playback has become null in its QPointer and is skipped.
    for (const auto& [control, interactable] : _initialStates)
        if (control)
            control->SetInteractable(interactable);
}

void SelectableGroupInteractiveClip::ProcessFrame(Engine::Director&)
{
    const auto* track = qobject_cast<SelectableGroupInteractiveTrack*>(parent());
    if (!track || !track->group())
        return Log::Warning("[Timeline] Missing binding for Selectable Group Interactive Track");
    track->group()->SetSelectablesInteractive({_selectablesToEnable.begin(), _selectablesToEnable.end()}, true, true);
}
}
