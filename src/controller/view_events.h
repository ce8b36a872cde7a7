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

/// Where the flow lets a tutorial step in, and how a lesson's parts talk to each other.
struct TutorialEvents
{
    /// The lesson goes on, and whatever it waited for counts as done.
    static inline Event<> ContinueRequest;
    static inline Event<> PauseRequest;
    static inline Event<> Run;
    /// A wait of the lesson has ended.
    static inline Event<> Resumed;
    /// With the tutorial's name, and on completion the seconds that it took.
    static inline Event<const std::string&> Started;
    static inline Event<const std::string&, double> Completed;
    static inline Event<bool> GuideEnabledSettingUpdated;
    /// Holds back each hunter's placement until the subscriber's task completes.
    static inline TaskEvent<> CanPlaceHunters;
    /// The player goes on with the game after a tutorial.
    static inline Event<> ContinueGame;

    static void RequestContinue() { ContinueRequest.Raise(); }
    static void RequestPause() { PauseRequest.Raise(); }
    static void RequestRun() { Run.Raise(); }
    static void OnResume() { Resumed.Raise(); }
    static void OnStarted(const std::string& name) { Started.Raise(name); }
    static void OnCompleted(const std::string& name, double seconds) { Completed.Raise(name, seconds); }
    static void OnGuideEnabledSettingUpdated(bool enabled) { GuideEnabledSettingUpdated.Raise(enabled); }
    static Task<> RequestCanPlaceHunters() { return CanPlaceHunters.Raise(); }
    static void OnContinueGame() { ContinueGame.Raise(); }
};
}
