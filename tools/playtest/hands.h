#pragma once

#include "ai/chance.h"
#include "playtest/options.h"
#include "playtest/sight.h"

#include <memory>

namespace Crovask::Tests
{
class Screen;
}

namespace Crovask::Playtest
{
/// A player's hands on one kind of device. Whatever they do reaches the game as input events, and takes frames.
class IHands
{
public:
    virtual ~IHands() = default;

    /// False when the control cannot be reached just now. A carousel is turned, and a draggable card moved.
    virtual bool Use(Engine::Selectable& control) = 0;
    /// Presses once more, wherever the last press was.
    virtual void PressAgain() = 0;
    /// These two are false on a device that has no such button.
    virtual bool Cancel() = 0;
    virtual bool Pause() = 0;
};

std::unique_ptr<IHands> MakeHands(Device device, Tests::Screen& screen, Core::AI::IChance& chance);
}
