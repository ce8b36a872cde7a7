#pragma once

#include "runtime/event.h"
#include "runtime/task.h"
#include "state/fwd.h"

namespace Crovask::Core
{
/// What Morvane does and suffers.
struct MorvaneEvents
{
    /// Morvane's own player answers these two, by showing or hiding his piece.
    static inline TaskEvent<> RequestReveal;
    static inline TaskEvent<> RequestHide;
    /// Morvane and the hunter. One death can be told twice: at the blow, and when the hunter leaves the board.
    static inline Event<Player&, Player&> MorvaneKill;
    /// The bitten hunter.
    static inline Event<Player&> MorvaneBite;
    /// A voyage took the last of his health.
    static inline Event<Player&> MorvaneSuicide;
    static inline Event<const CardData&, Player&> MorvaneCardPlayed;
    /// The flag tells that the card was played as an ally.
    static inline Event<const CardData&, Player&, bool> MorvaneEventCardPlayed;
    static inline Event<> LairCreated;
    static inline Event<> LairCleared;
    static inline TaskEvent<> EncounterMatured;
    static inline Event<Player&> VampireMatured;

    static Task<> OnRequestReveal() { return RequestReveal.Raise(); }
    static Task<> OnRequestHide() { return RequestHide.Raise(); }
    static void OnMorvaneKilledPlayer(Player& morvane, Player& hunter) { MorvaneKill.Raise(morvane, hunter); }
    static void OnMorvaneBite(Player& hunter) { MorvaneBite.Raise(hunter); }
    static void OnMorvaneSuicide(Player& morvane) { MorvaneSuicide.Raise(morvane); }
    static void OnMorvaneCardPlayed(const CardData& card, Player& morvane) { MorvaneCardPlayed.Raise(card, morvane); }
    static void OnMorvaneLairCreated() { LairCreated.Raise(); }
    static void OnMorvaneLairCleared() { LairCleared.Raise(); }
    static Task<> OnEncounterMatured() { return EncounterMatured.Raise(); }
    static void OnVampireMatured(Player& morvane) { VampireMatured.Raise(morvane); }

    static void OnMorvaneEventCardPlayed(const CardData& card, Player& morvane, bool playedAsAlly)
    {
        MorvaneEventCardPlayed.Raise(card, morvane, playedAsAlly);
    }
};
}
