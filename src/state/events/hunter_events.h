/*
 * Announces what happens to the hunters through static events that the whole program shares. The
 * rules call the static methods, and each raises one event with its arguments unchanged, without
 * checking or altering any state. Most are plain events that return nothing to the caller; placing
 * a location marker is a task event, whose task goes back to the caller.
 */
#pragma once

#include "runtime/event.h"
#include "runtime/task.h"
#include "state/fwd.h"
#include "state/map/board_point.h"

namespace Crovask::Core
{
/// What the hunters do and suffer.
struct HunterEvents
{
    // Carries the player but no number, so a listener that needs the count has to get it from the
    // player.
    static inline Event<Player&> BiteCountChanged;
    static inline Event<Player&> HunterRevive;
    // Start and end of a delay are separate events, as they are for the bats below; a listener
    // that shows the state needs both of a pair.
    static inline Event<Player&> HunterDelayed;
    static inline Event<Player&> HunterUndelayed;
    static inline Event<Player&> HunterImpairedByBats;
    static inline Event<Player&> HunterUnimpairedByBats;
    static inline Event<Player&> RequestHunterStateUIUpdate;
    /// An item or a combat card.
    static inline Event<Player&, const CardData&> HunterCardPlayed;
    /// The flag tells that the card was played as an ally.
    static inline Event<Player&, const CardData&, bool> HunterEventCardPlayed;
    static inline Event<Player&> HunterRailTicketReserved;
    static inline Event<Player&> HospitalVisited;
    // A list, so one encounter that involves several hunters can be told in one raise.
    static inline Event<const PlayerList&> VampireEncountered;
    /// The region asked about, and whether Morvane is in it.
    static inline Event<const RegionData&, bool> PsychicBondUsed;
    /// A hunter's seat, and where that hunter suspects Morvane.
    static inline TaskEvent<int, BoardPoint> PlaceMorvaneLocationMarker;
    /// The same for a marker found in a saved game.
    static inline Event<int, BoardPoint> InitMorvaneLocationMarker;

    static void OnBiteCountChanged(Player& player) { BiteCountChanged.Raise(player); }
    static void OnHunterRevive(Player& player) { HunterRevive.Raise(player); }
    static void OnHunterDelayed(Player& player) { HunterDelayed.Raise(player); }
    static void OnHunterUndelayed(Player& player) { HunterUndelayed.Raise(player); }
    static void OnHunterImpairedByBats(Player& player) { HunterImpairedByBats.Raise(player); }
    static void OnHunterUnimpairedByBats(Player& player) { HunterUnimpairedByBats.Raise(player); }
    static void OnRequestHunterStateUIUpdate(Player& player) { RequestHunterStateUIUpdate.Raise(player); }
    static void OnHunterCardPlayed(Player& player, const CardData& card) { HunterCardPlayed.Raise(player, card); }
    static void OnHunterRailTicketReserved(Player& player) { HunterRailTicketReserved.Raise(player); }
    static void OnHospitalVisited(Player& player) { HospitalVisited.Raise(player); }
    static void OnVampireEncountered(const PlayerList& players) { VampireEncountered.Raise(players); }
    static void OnPsychicBondUsed(const RegionData& region, bool isThere) { PsychicBondUsed.Raise(region, isThere); }
    static void OnInitMorvaneLocationMarker(int seat, BoardPoint at) { InitMorvaneLocationMarker.Raise(seat, at); }

    // Takes the ally flag that OnHunterCardPlayed lacks, so event cards need this call and not
    // that one.
    static void OnHunterEventCardPlayed(Player& player, const CardData& card, bool playedAsAlly)
    {
        HunterEventCardPlayed.Raise(player, card, playedAsAlly);
    }

    // The caller should await the returned task if later steps depend on the listeners having
    // finished. The variant for a saved game returns void and has nothing to await.
    static Task<> OnRequestPlaceMorvaneLocationMarker(int seat, BoardPoint at)
    {
        return PlaceMorvaneLocationMarker.Raise(seat, at);
    }
};
}
