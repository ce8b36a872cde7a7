#pragma once

#include "engine/animation/timeline.h"
#include "ui_toolkit/selection/selectable_group.h"

namespace Crovask::UI
{
/// Its clips each leave only some controls of a group interactable.
class SelectableGroupInteractiveTrack : public Engine::ClipTrack
{
    Q_OBJECT
    QML_ELEMENT

public:
    /// What becomes of the group's controls when the timeline stops.
    enum class PostPlaybackState
    {
        LeaveAsIs,
        Active,
        Inactive,
        Revert
    };
    Q_ENUM(PostPlaybackState)

    CROVASK_PROPERTY(Crovask::UI::SelectableGroup*, group)
    CROVASK_PROPERTY(PostPlaybackState, postPlaybackState)

public:
    using ClipTrack::ClipTrack;

    void Begin(Engine::Director& director) override;
    void Finish(Engine::Director& director) override;

private:
    std::vector<std::pair<QPointer<Engine::Selectable>, bool>> _initialStates;
};

class SelectableGroupInteractiveClip : public Engine::Clip
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_LIST(Crovask::Engine::Selectable, selectablesToEnable)

public:
    using Clip::Clip;

protected:
    void ProcessFrame(Engine::Director& director) override;
};

/// Keeps an object switched off while it plays, and does not switch it on again.
class DeactivationClip : public Engine::Clip
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_REQUIRED(QQuickItem*, target)

public:
    using Clip::Clip;

protected:
    void ProcessFrame(Engine::Director&) override { Engine::SetActive(&*_target, false); }
};
}
