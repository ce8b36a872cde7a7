/*
 * Moves a hunter between places, at once or in a glide, where the newest move wins.
 */
#include "dialogs/combat/characters/hunter_container.h"

#include <QEasingCurve>

namespace Crovask::Gameplay
{
void CombatBoardHunterContainer::Initialise(const CombatBoardHunterAttachPoint& attachPoint)
{
    // Stops a glide still under way, which would otherwise pull him off this place.
    ++_move;
    DefaultAttachPoint = &attachPoint;
    setPosition(attachPoint.position());
}

Task<> CombatBoardHunterContainer::AttachToPoint(const CombatBoardHunterAttachPoint& attachPoint, double attachSpeed)
{
    return Owned([&] { return Glide(attachPoint.position(), attachSpeed); });
}

Task<> CombatBoardHunterContainer::Glide(QPointF destination, double attachSpeed)
{
    const int move = ++_move;
    const QPointF way = destination - position();
    const QEasingCurve ease(QEasingCurve::InOutQuad);
    // A glide of no length ends without waiting for a frame.
    for (double time = 0; time < 1 && move == _move && !way.isNull();)
    {
        time = std::min(1.0, time + Scheduler::Current().DeltaTime().count() * attachSpeed);
        // Measured back from the destination, so at time 1 he stands on it exactly.
        setPosition(destination - way * (1 - ease.valueForProgress(time)));
        co_await NextFrame();
    }
}

void CombatBoardHunterContainer::Clear()
{
    CombatBoardCharacterContainer::Clear();
    SetButtonInteractable(false);
}
}
