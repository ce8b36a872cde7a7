#pragma once

#include "cards/card_fwd.h"
#include "controller/view_events.h"
#include "state/localisation.h"
#include "state/turn.h"

class QQuickItem;

namespace Crovask::Gameplay
{
using namespace Core;

/// What the player is being asked to pick on the map.
enum class LocationSelectState
{
    None,
    Region,
    Node,
    Connection,
};

/// Joins the parts of the game screen that hold no references to each other. It inherits the events that the rules
/// raise, so the view knows one hub.
struct UIEvents : Core::UIEvents
{
    /// With the players in the combat. The combat board answers with `CombatInfluenceUpdateComplete`.
    static inline Event<const PlayerList&> CombatInfluenceUpdateRequest;
    static inline Event<> CombatInfluenceUpdateComplete;
    /// Before the combat board comes in, and after it has gone.
    static inline Event<> CombatStart;
    static inline Event<> CombatEnd;

    static inline Event<const std::string&> OpenInfoPromptRequestPreLocalised;
    static inline Event<const std::string&, const LocaleParams&> OpenInfoPromptRequestLocalise;
    static inline Event<> CloseInfoPromptRequest;

    /// Whether the dialog blocks input, and the dialog.
    static inline Event<bool, QQuickItem*> DialogOpened;
    static inline Event<bool, QQuickItem*> DialogClosed;
    static inline Event<> CardInvokedDialogCardShown;
    /// The card stays on show until the last subscriber's task ends.
    static inline TaskEvent<> CardAnimationDialogCardShown;

    static inline Event<LocationSelectState> LocationSelectStateChanged;
    /// True at the start and false at the end of a map pick that a card asks for.
    static inline Event<bool> SelectingLocationResolveEffect;
    /// The card, whether it is now hovered, and whether a face-down card keeps its place secret.
    static inline Event<const LocationCard&, bool, bool> HoverLocationCard;
    static inline Event<> NodeUISettingsUpdated;

    static inline Event<TimePhase> PhaseUpdatedAnimationComplete;
    /// The clock shows the phase that has begun, and the phase waits for the subscribers' tasks before it is played.
    static inline TaskEvent<TimePhase> PhaseShown;
    /// The screen turns to a player without handing them control.
    static inline Event<Player&> BeginViewPlayer;
    static inline Event<bool> ActionButtonsActive;

    static void OnCombatInfluenceUpdateRequest(const PlayerList& players)
    {
        CombatInfluenceUpdateRequest.Raise(players);
    }
    static void OnInfluenceUpdateComplete() { CombatInfluenceUpdateComplete.Raise(); }
    static void OnCombatStart() { CombatStart.Raise(); }
    static void OnCombatEnd() { CombatEnd.Raise(); }
    static void OnCloseInfoPromptRequest() { CloseInfoPromptRequest.Raise(); }
    static void OnDialogOpened(bool blocks, QQuickItem* dialog) { DialogOpened.Raise(blocks, dialog); }
    static void OnDialogClosed(bool blocks, QQuickItem* dialog) { DialogClosed.Raise(blocks, dialog); }
    static void OnCardInvokedDialogCardShown() { CardInvokedDialogCardShown.Raise(); }
    static Task<> OnCardAnimationDialogCardShown() { return CardAnimationDialogCardShown.Raise(); }
    static void OnLocationSelectStateChanged(LocationSelectState state) { LocationSelectStateChanged.Raise(state); }
    static void OnSelectingLocationResolveEffect(bool selecting) { SelectingLocationResolveEffect.Raise(selecting); }
    static void OnNodeUISettingsUpdated() { NodeUISettingsUpdated.Raise(); }
    static void OnPhaseUpdatedAnimationComplete(TimePhase phase) { PhaseUpdatedAnimationComplete.Raise(phase); }
    static Task<> OnPhaseShown(TimePhase phase) { return PhaseShown.Raise(phase); }
    static void OnBeginViewPlayer(Player& player) { BeginViewPlayer.Raise(player); }
    static void OnActionButtonsActive(bool active) { ActionButtonsActive.Raise(active); }

    static void OnOpenInfoPromptRequestPreLocalised(const std::string& text)
    {
        OpenInfoPromptRequestPreLocalised.Raise(text);
    }

    static void OnOpenInfoPromptRequestLocalise(const std::string& key, const LocaleParams& values)
    {
        OpenInfoPromptRequestLocalise.Raise(key, values);
    }

    static void OnIndirectlyHoverLocation(const LocationCard& card, bool indirectlyHovered, bool respectRevealedState)
    {
        HoverLocationCard.Raise(card, indirectlyHovered, respectRevealedState);
    }
};
}
