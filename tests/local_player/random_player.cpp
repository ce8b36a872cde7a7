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
    std::erase_if(controls, [](const QObject* control) { return control->objectName() == "pauseButton"; });
    return controls;
}

Controls AskingForAPress(Gameplay::GameView& view)
{
    if (Engine::ModalScope* dialog = Engine::Selection::Current().TopModal())
        return AvailableIn(dialog);
    Controls controls = AvailableIn<Gameplay::MapSelectable>(view.map());
    if (controls.empty())
        controls = AvailableIn(view.bars());
    return controls;
}
}

bool RandomPlayer::Play(Gameplay::GameView& view)
{
    _screen.StepBy(LongFrame);
    const Controls asking = AskingForAPress(view);
    if (asking.empty())
        return false;

    // Left to pure chance, a dialog with many cards would hardly ever be answered.
    const Engine::ModalScope* dialog = Engine::Selection::Current().TopModal();
    Controls others;
    if (dialog && Core::Contains(asking, dialog->defaultSelected()) && _chance.Range(0, 2) == 0)
        others = {dialog->defaultSelected()};
    else if (_chance.Range(0, 10) == 0)
    {
        for (QQuickItem* part : std::initializer_list<QQuickItem*>{view.hud(), view.hand(), view.bars(), view.map()})
            std::ranges::copy(AvailableIn(part), std::back_inserter(others));
    }
    auto* c = _chance.Pick(others.empty() ? asking : others);
    if (getenv("PL_TRACE")) fprintf(stderr, "CLICK %s\n", qPrintable(Engine::NameOf(*c)));
    c->Click();
    return true;
}
}
