#pragma once

#include "runtime/event.h"
#include "state/map/token_type.h"

namespace Crovask::Core
{
/// What the rules announce to the map and its widgets.
struct UIEvents
{
    static inline Event<TokenType> StartTokenPlacement;
    static inline Event<TokenType> EndTokenPlacement;
    static inline Event<TokenType> StartTokenRemoval;
    static inline Event<TokenType> EndTokenRemoval;
    static inline Event<> RequestSealHighlightUpdate;

    static void OnStartTokenPlacement(TokenType type) { StartTokenPlacement.Raise(type); }
    static void OnEndTokenPlacement(TokenType type) { EndTokenPlacement.Raise(type); }
    static void OnStartTokenRemoval(TokenType type) { StartTokenRemoval.Raise(type); }
    static void OnEndTokenRemoval(TokenType type) { EndTokenRemoval.Raise(type); }
    static void OnRequestSealHighlightUpdate() { RequestSealHighlightUpdate.Raise(); }
};

/// What the rules announce to the combat board.
struct CombatEvents
{
    static inline Event<int> CombatRoundCountUpdated;
    static inline Event<> CombatRoundStart;
    static inline Event<> PlottingSelectionStarted;

    static void OnCombatRoundCountUpdated(int round) { CombatRoundCountUpdated.Raise(round); }
    static void OnCombatRoundStart() { CombatRoundStart.Raise(); }
    static void OnPlottingSelectionStarted() { PlottingSelectionStarted.Raise(); }
};

/// Where the flow lets a tutorial step in.
struct TutorialEvents
{
    static inline Event<> Run;
    /// Holds back each hunter's placement until the subscriber's task completes.
    static inline TaskEvent<> CanPlaceHunters;
    /// With the tutorial's name, and on completion the seconds that it took.
    static inline Event<const std::string&> Started;
    static inline Event<const std::string&, double> Completed;
    /// The player goes on with the game after a tutorial.
    static inline Event<> ContinueGame;

    static void RequestRun() { Run.Raise(); }
    static Task<> RequestCanPlaceHunters() { return CanPlaceHunters.Raise(); }
};
}
