#pragma once

#include "runtime/event.h"

namespace Crovask::Gameplay
{
/// A hunter's action button was pressed. All but Move wait for the last subscriber's task before they go on, which
/// gives a guide the time to explain the action.
struct ButtonEvents
{
    static inline Event<> MoveActionPressed;
    static inline TaskEvent<> PassActionPressed;
    static inline TaskEvent<> ReserveTicketActionPressed;
    static inline TaskEvent<> RestActionPressed;
    static inline TaskEvent<> SearchActionPressed;
    static inline TaskEvent<> SpecialActionPressed;
    static inline TaskEvent<> SupplyActionPressed;
    static inline TaskEvent<> TradeActionPressed;

    static void OnMoveActionPressed() { MoveActionPressed.Raise(); }
    static Task<> OnPassActionPressed() { return PassActionPressed.Raise(); }
    static Task<> OnReserveTicketActionPressed() { return ReserveTicketActionPressed.Raise(); }
    static Task<> OnRestActionPressed() { return RestActionPressed.Raise(); }
    static Task<> OnSearchActionPressed() { return SearchActionPressed.Raise(); }
    static Task<> OnSpecialActionPressed() { return SpecialActionPressed.Raise(); }
    static Task<> OnSupplyActionPressed() { return SupplyActionPressed.Raise(); }
    static Task<> OnTradeActionPressed() { return TradeActionPressed.Raise(); }
};
}
