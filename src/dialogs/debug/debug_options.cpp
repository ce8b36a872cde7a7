/*
 * Each control asks for its value in `Update` and takes the answer in the subscription made in
 * `OnEnabled`. An edit only sends a request; what is shown changes when an answer carries the new
 * value.
 */
#include "dialogs/debug/debug_options.h"

#include "state/events/debugging_events.h"

namespace Crovask::Gameplay
{
using Core::DebuggingEvents;

void PlayerDebugOption::OnEnabled()
{
    _whileEnabled +=
        DebuggingEvents::BroadcastCurrentPlayerDebugOptions.Subscribe([this](const Core::PlayerDebugging& options) {
            // The broadcast carries the player options as a whole, and each switch reads its own
            // flag.
            _isOn = options.OptionsEnabled(DebuggingEvents::Options{debugOption()});
            _known = true;
        });
}

void PlayerDebugOption::Update(double)
{
    DebuggingEvents::OnRequestCurrentPlayerDebugOptions();
}

void PlayerDebugOption::UpdateBoolOption(bool setting) const
{
    DebuggingEvents::OnRequestPlayerDebuggingOptionsUpdate(DebuggingEvents::Options{debugOption()}, setting);
}

void GameDebugIntegerOptionSlider::OnEnabled()
{
    _whileEnabled += DebuggingEvents::BroadcastCurrentGameStateIntegerOption.Subscribe(
        [this](DebuggingEvents::IntegerOption option, int value) {
            // Answers for other sliders arrive here too, so they are told apart by their option.
            if (option == DebuggingEvents::IntegerOption{integerOptionMapping()})
                _value = value;
        });
}

void GameDebugIntegerOptionSlider::Update(double)
{
    DebuggingEvents::OnRequestCurrentGameStateIntegerOption(DebuggingEvents::IntegerOption{integerOptionMapping()});
}

void GameDebugIntegerOptionSlider::UpdateIntegerOption(double setting) const
{
    // With a value of 4, a setting of 4.7 becomes 4 and sends nothing, while 5.2 sends 5.
    if (const int wanted = static_cast<int>(setting); wanted != value())
        DebuggingEvents::OnRequestGameDebuggingIntegerOptionUpdate(
            DebuggingEvents::IntegerOption{integerOptionMapping()}, wanted);
}
}
