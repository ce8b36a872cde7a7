#pragma once

#include "dialogs/cards/card_carousel_dialog.h"
#include "dialogs/choices/hideout_dialog_ui.h"
#include "runtime/slot_map.h"

namespace Crovask::Gameplay
{
using HideoutList = std::vector<Core::HideoutPtr>;

/// What the trail and lair dialogs share: a row of spaces, some of which can be chosen.
///
/// With `respectRevealedState`, cards that have not been revealed lie face down, as the hunters see them.
class HideoutChoiceDialog : public AnimatedDialog
{
    Q_OBJECT
    QML_ELEMENT
    /// Shows all the cards of one space.
    CROVASK_REQUIRED(Crovask::Gameplay::CardCarouselDialog*, cardCarouselDialog)
    CROVASK_PROPERTY(QString, title)
    CROVASK_PROPERTY(bool, anyOffered)
    CROVASK_PROPERTY(bool, canConfirm)
    CROVASK_PROPERTY(bool, canClose)

public:
    using AnimatedDialog::AnimatedDialog;

    Q_INVOKABLE void Toggle(Crovask::Gameplay::HideoutDialogUI* row);
    Q_INVOKABLE void ViewCards(Crovask::Gameplay::HideoutDialogUI* row);
    Q_INVOKABLE void Confirm();
    Q_INVOKABLE void Close();

    /// Closes a show that asks nothing, and leaves a question alone.
    void CloseView();

protected:
    struct Offer
    {
        std::string TitleKey;
        std::string CardsTitleKey;
        HideoutList Spaces;
        HideoutList Choices;
        bool RespectRevealedState;
        int MinSelected;
        /// The choice that is one too many pushes another out.
        int MaxSelected;
        /// Closing answers with no space.
        bool Closable = false;
        /// Otherwise a new choice takes the place in the answer that was given up last.
        bool InOrderOfChoice = false;
        /// Where the spaces stand in the game, so that a look that asks nothing follows them while it stays open.
        HideoutList (*SpacesNow)(const Core::GameState&) = nullptr;
    };

    Task<HideoutList> Ask(Offer offer, const Core::GameState& state);

private:
    void LateUpdate(double deltaTime) override;
    void EnableDialog(const Offer& offer, const Core::GameState& state);
    void SetUpRows(const Core::GameState& state);
    /// Draws again what has changed in the game since the rows were drawn.
    void KeepRowsCurrent();
    /// Holds the look at one space's cards to that space.
    void FollowViewedSpace();
    void Deselect(HideoutDialogUI* row);

    DialogQuestion<HideoutList> _question{*this};
    Offer _offer{};
    SlotMap<HideoutDialogUI*, Core::HideoutPtr> _selectedHideouts;
    /// The game of the open dialog; it outlives the dialog's use of it.
    const Core::GameState* _state = nullptr;
    /// The space whose cards the carousel shows, and the cards it was given, each face up or down as it was then.
    Core::HideoutPtr _viewedSpace;
    CardList _viewedCards;
    std::vector<std::pair<const Core::ICard*, bool>> _viewedFaces;
};

class TrailChoiceDialog : public HideoutChoiceDialog
{
    Q_OBJECT
    QML_NAMED_ELEMENT(TrailChoiceDialogBase)

public:
    using HideoutChoiceDialog::HideoutChoiceDialog;

    Task<HideoutList> ShowTrailChoiceDialog(std::string titleKey, const Core::GameState& state, HideoutList choices,
                                            bool respectRevealedState, int minSelected, int maxSelected);
};

class LairDialog : public HideoutChoiceDialog
{
    Q_OBJECT
    QML_NAMED_ELEMENT(LairDialogBase)

public:
    using HideoutChoiceDialog::HideoutChoiceDialog;

    /// Only to be looked at.
    void ShowDialog(std::string titleKey, const Core::GameState& state, bool respectRevealedState);

    /// Gives the lairs in the order of choice. With a minimum of 0 the player may close it, which chooses none.
    Task<HideoutList> ShowSelectDialog(std::string titleKey, const Core::GameState& state, bool respectRevealedState,
                                       int minSelected);

private:
    static Offer LairsOf(std::string titleKey, const Core::GameState& state, bool respectRevealedState,
                         int minSelected);
};
}
