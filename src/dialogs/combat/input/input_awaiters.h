#pragma once

#include "runtime/completion_source.h"
#include "state/fwd.h"

#include <algorithm>
#include <optional>

namespace Crovask::Gameplay
{
/// One answer that the combat board waits for. Only the first input after arming counts.
template <class T>
class InputAwaiter
{
public:
    /// Arms it. A wait that is still pending is cancelled, as nobody could answer it any more.
    Task<T> PlayerInput()
    {
        if (_receivedInput)
            _receivedInput->Cancel();
        return _receivedInput.emplace().Wait();
    }

    void ReceiveInput(T result)
    {
        if (_receivedInput)
            _receivedInput->Complete(std::move(result));
    }

    bool IsArmed() const { return _receivedInput && !_receivedInput->IsCompleted(); }

private:
    std::optional<CompletionSource<T>> _receivedInput;
};

/// A pick of hunters, in the order in which they were pressed.
class SelectHunterInputAwaiter : public InputAwaiter<Core::PlayerList>
{
public:
    Task<Core::PlayerList> SelectHunters(int minSelection, int maxSelection)
    {
        MinSelection = minSelection;
        MaxSelection = maxSelection;
        SelectedHunters.clear();
        return PlayerInput();
    }

    /// A second press takes a hunter out again, and one too many pushes out the oldest.
    void OnHunterClick(Core::Player& hunter)
    {
        if (std::erase(SelectedHunters, &hunter) == 0)
            SelectedHunters.push_back(&hunter);
        if (std::ssize(SelectedHunters) > MaxSelection)
            SelectedHunters.erase(SelectedHunters.begin());
    }

    bool CanFinish() const { return IsArmed() && std::ssize(SelectedHunters) >= MinSelection; }

    void FinishSelection()
    {
        if (CanFinish())
            ReceiveInput(std::exchange(SelectedHunters, {}));
    }

    int MinSelection = 0;
    int MaxSelection = 0;
    Core::PlayerList SelectedHunters;
};
}
