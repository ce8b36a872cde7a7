#pragma once

#include "engine/objects/component.h"
#include "state/events/debugging_events.h"

namespace Crovask::Core
{
class GameControllerRunner;
}

namespace Crovask::Gameplay
{
/// Answers `DebuggingEvents` for a running game. Every change becomes a logged action, so it is saved and replayed.
class DebuggingProxy : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT

public:
    using Component::Component;

    /// Until then it hears nothing.
    void Init(Core::GameControllerRunner& runner);

private:
    using Events = Core::DebuggingEvents;

    void BroadcastOptions() const;
    void BroadcastValue(Events::IntegerOption option) const;
    void BroadcastCollection(Events::Collection collection) const;
    void UpdateValue(Events::IntegerOption option, int value);
    void UpdateCollection(Events::Collection collection, const Events::AddedCards& added,
                          const Core::CardRefs& removed);
    int ValueOf(Events::IntegerOption option) const;

    template <class Action, class... Arguments>
    void Inject(const Arguments&... arguments);

    Core::GameControllerRunner* _runner = nullptr;
};
}
