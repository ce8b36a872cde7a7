/*
 * Carries debug requests and answers between senders and listeners that need not know each other.
 * The events are static, so the whole program shares one set, and each static method passes its
 * arguments straight to one event. Player flags, integer options and card collections follow the
 * same pattern: one event asks for the current value, another broadcasts it, and a third asks for
 * a change. The flags also have two events that tell of a change already made, which
 * PlayerDebugging::SetFlag raises.
 */
#pragma once

#include "cards/card_fwd.h"
#include "runtime/event.h"
#include "state/card_choice.h"
#include "state/debugging.h"

namespace Crovask::Core
{
/// Lets the debug dialogs read and edit a game that they do not hold. A proxy in the game scene answers each request
/// to read with a broadcast, and turns each request to change into a logged action, so that edits replay.
struct DebuggingEvents
{
    using Options = PlayerDebugging::Options;
    using IntegerOption = GameDebugging::IntegerOptionMapping;
    using Collection = GameDebugging::CardCollectionMapping;
    using AddedCards = std::vector<AddedCard>;

    /// The flags that were set or cleared, and then all the flags as they now stand.
    static inline Event<Options> PlayerDebuggingSpecificOptionUpdated;
    static inline Event<Options> PlayerDebuggingOptionsUpdated;
    // The flag, and whether to set it (true) or clear it (false). This only asks; the pair above
    // tells of the outcome.
    static inline Event<Options, bool> RequestPlayerDebuggingOptionsUpdate;
    static inline Event<const PlayerDebugging&> BroadcastCurrentPlayerDebugOptions;
    // Carries nothing, since the answer holds the whole set of flags at once.
    static inline Event<> RequestCurrentPlayerDebugOptions;

    // The option and the value wanted for it. The broadcast below has the same shape but carries
    // the current value, so the two are easily confused.
    static inline Event<IntegerOption, int> RequestGameStateIntegerOptionUpdate;
    static inline Event<IntegerOption, int> BroadcastCurrentGameStateIntegerOption;
    static inline Event<IntegerOption> RequestCurrentGameStateIntegerOption;

    /// The cards to return to play, and those to take out of it.
    static inline Event<Collection, const AddedCards&, const CardRefs&> RequestCurrentGameStateCardCollectionUpdate;
    // Each kind of card has its own collection type, hence four broadcasts. The request to read
    // them is a single event, in which the Collection value picks the kind.
    static inline Event<Collection, const EventCardCollection&> BroadcastCurrentGameStateEventCardCollection;
    static inline Event<Collection, const ItemCardCollection&> BroadcastCurrentGameStateItemCardCollection;
    static inline Event<Collection, const RailTicketCollection&> BroadcastCurrentGameStateRailTicketCollection;
    static inline Event<Collection, const EncounterCardCollection&> BroadcastCurrentGameStateEncounterCardCollection;
    static inline Event<Collection> RequestCurrentGameStateCardCollection;

    // SetFlag calls this before the event with all the flags, and has stored the new value by
    // then.
    static void OnPlayerDebuggingSpecificOptionUpdated(Options option)
    {
        PlayerDebuggingSpecificOptionUpdated.Raise(option);
    }

    static void OnPlayerDebuggingOptionsUpdated(Options options) { PlayerDebuggingOptionsUpdated.Raise(options); }

    static void OnRequestPlayerDebuggingOptionsUpdate(Options option, bool setting)
    {
        RequestPlayerDebuggingOptionsUpdate.Raise(option, setting);
    }

    static void OnBroadcastCurrentPlayerDebugOptions(const PlayerDebugging& options)
    {
        BroadcastCurrentPlayerDebugOptions.Raise(options);
    }

    static void OnRequestCurrentPlayerDebugOptions() { RequestCurrentPlayerDebugOptions.Raise(); }

    static void OnRequestGameDebuggingIntegerOptionUpdate(IntegerOption option, int setting)
    {
        RequestGameStateIntegerOptionUpdate.Raise(option, setting);
    }

    static void OnBroadcastCurrentGameStateIntegerOption(IntegerOption option, int setting)
    {
        BroadcastCurrentGameStateIntegerOption.Raise(option, setting);
    }

    static void OnRequestCurrentGameStateIntegerOption(IntegerOption option)
    {
        RequestCurrentGameStateIntegerOption.Raise(option);
    }

    static void OnRequestCurrentGameStateCardCollectionUpdate(Collection which, const AddedCards& addedCards,
                                                              const CardRefs& removedCards)
    {
        // Additions and removals travel in one raise, so a listener receives an edit whole. Either
        // list may be empty as far as this method goes: it checks nothing.
        RequestCurrentGameStateCardCollectionUpdate.Raise(which, addedCards, removedCards);
    }

    static void OnBroadcastCurrentGameStateEventCardCollection(Collection which, const EventCardCollection& cards)
    {
        // The collection goes by const reference, so a listener can read it but not edit it; edits
        // go through the update request.
        BroadcastCurrentGameStateEventCardCollection.Raise(which, cards);
    }

    static void OnBroadcastCurrentGameStateItemCardCollection(Collection which, const ItemCardCollection& cards)
    {
        BroadcastCurrentGameStateItemCardCollection.Raise(which, cards);
    }

    static void OnBroadcastCurrentGameStateRailTicketCollection(Collection which, const RailTicketCollection& cards)
    {
        BroadcastCurrentGameStateRailTicketCollection.Raise(which, cards);
    }

    static void OnBroadcastCurrentGameStateEncounterCardCollection(Collection which,
                                                                   const EncounterCardCollection& cards)
    {
        BroadcastCurrentGameStateEncounterCardCollection.Raise(which, cards);
    }

    static void OnRequestCurrentGameStateCardCollection(Collection which)
    {
        // Returns no cards: the answer arrives through the broadcast for that kind.
        RequestCurrentGameStateCardCollection.Raise(which);
    }
};
}
