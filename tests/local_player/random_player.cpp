/*
 * Each call steps the screen once and makes at most one random click. The candidates come from the
 * top dialog if one is open, else from the places on the map, else from the bars, and an empty
 * list ends the call without a press. Chance then narrows the list to the controls that lead on,
 * or now and then swaps it for whatever the HUD, hand, bars and map offer.
 */
#include "local_player/random_player.h"

#include "engine/selection/modal_scope.h"
#include "engine/selection/selection.h"
#include "local_player/scene/game_view.h"
#include "state/sequences.h"

namespace Crovask::Tests
{
namespace
{
using Controls = std::vector<Engine::Selectable*>;

constexpr Seconds LongFrame{0.5};

template <typename Control = Engine::Selectable>
Controls AvailableIn(QQuickItem* part)
{
    Controls controls;
    std::ranges::copy_if(Engine::FindAllBelow<Control>(part), std::back_inserter(controls), &Control::IsAvailable);
    // Neither the ordinary press nor the look around can pick the pause button, since both gather
    // their controls here.
    std::erase_if(controls, [](const QObject* control) { return control->objectName() == "pauseButton"; });
    return controls;
}

bool LeadsOn(const Engine::Selectable* control)
{
    return control->property("primary").toBool() || Engine::NameOf(*control) == "closeButton";
}

Controls AskingForAPress(Gameplay::GameView& view, bool answersNotes)
{
    if (Engine::ModalScope* dialog = Engine::Selection::Current().TopModal())
    {
        Controls controls = AvailableIn(dialog);
        if (!answersNotes)
            std::erase_if(controls,
                          [](const QObject* control) { return control->objectName().startsWith("tutorial"); });
        return controls;
    }
    Controls controls = AvailableIn<Gameplay::MapSelectable>(view.map());
    if (controls.empty())
        controls = AvailableIn(view.bars());
    return controls;
}
}

bool RandomPlayer::Play(Gameplay::GameView& view)
{
    _screen.StepBy(LongFrame);
    const Controls asking = AskingForAPress(view, AnswersNotes);
    if (asking.empty())
        return false;

    // Left to pure chance, a dialog with many cards would hardly ever be answered.
    Controls others;
    if (_chance.Range(0, 3) != 0)
        others = Core::Where(asking, &LeadsOn);
    else if (_chance.Range(0, 8) == 0)
    {
        for (QQuickItem* part : std::initializer_list<QQuickItem*>{view.hud(), view.hand(), view.bars(), view.map()})
            std::ranges::copy(AvailableIn(part), std::back_inserter(others));
    }
    // An empty second list is no failure: if no asking control leads on, the pick falls back to
    // the full list, which is known to hold something by now.
    _chance.Pick(others.empty() ? asking : others)->Click();
    return true;
}
}
