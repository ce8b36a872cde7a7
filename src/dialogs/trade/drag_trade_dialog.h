#pragma once

#include "controller/trade/trade.h"
#include "dialogs/basic/yes_no_dialog.h"
#include "dialogs/drag/card_drag_dialog.h"
#include "dialogs/trade/draggable_trade_area.h"

namespace Crovask::App
{
class IPlayerPrefs;
}

namespace Crovask::Gameplay
{
/// The trade in which the proposer drags cards between two hands until they show what each hunter would own. A trade is
/// of event cards, or else of items and rail tickets.
class DragTradeDialog : public CardDragDialog
{
    Q_OBJECT
    QML_NAMED_ELEMENT(DragTradeDialogBase)
    CROVASK_REQUIRED(Crovask::Gameplay::YesNoDialog*, yesNoDialog)
    /// The hand of the hunter who is looking, and the other one.
    CROVASK_REQUIRED(Crovask::Gameplay::DraggableTradeArea*, localHand)
    CROVASK_REQUIRED(Crovask::Gameplay::DraggableTradeArea*, otherHand)

    CROVASK_PROPERTY(QString, title)
    CROVASK_PROPERTY(QString, waitingForText)
    CROVASK_PROPERTY(QString, proposeOrAcceptKey)
    /// Off while a card is dragged, a question is open or the other hunter has the word.
    CROVASK_PROPERTY(bool, buttonsEnabled)
    CROVASK_PROPERTY(bool, canProposeOrAccept)
    CROVASK_PROPERTY(bool, hasLastProposal)
    CROVASK_PROPERTY(bool, canResetToLastProposal)
    CROVASK_PROPERTY(bool, canResetToOriginal)

public:
    using CardDragDialog::CardDragDialog;

    /// Lets the current proposer edit the trade; `existingTrade` is null before the first proposal. Gives none when the
    /// trade is called off. After a proposal that the other hunter has yet to answer, the dialog stays open.
    Task<std::optional<Core::Trade>> ShowDialog(const Core::Player& trader, const Core::Player& tradee,
                                                bool tradeEventCards, const Core::Trade* existingTrade);

    /// The same picture for the hunter who waits, with nothing to move.
    void ShowWaitDialog(const Core::Player& trader, const Core::Player& tradee, bool tradeEventCards,
                        const Core::Trade* existingTrade);

    /// The waiting hunter is told that the other's answer is in and the trade is being settled, when it waits on it.
    void EndWaiting();

    /// A showing that is still unanswered ends with none.
    Task<> CloseTradeDialog();

    /// The trade being shown: whose hands they are and of what kind.
    const Core::Trade& ShownTrade() const { return _trade; }

    Q_INVOKABLE void ProposeOrAcceptTradeButton();
    Q_INVOKABLE void EndTradeButton();
    Q_INVOKABLE void ResetToLastProposalButton();
    Q_INVOKABLE void ResetToOriginalHandsButton();

protected:
    void OnEnabled() override;
    void OnMoveRequested(DraggableCard& card) override;

private:
    using Result = CompletionSource<std::optional<Core::Trade>>;

    void Arrange(int localIdx, int otherIdx);
    void SetEditable(bool editable);
    void RefreshSideButtons();
    void DealLocalHand(const Core::CardRefs& cards);

    Task<> ProposeOrAccept();
    Task<> EndTrade();
    Task<bool> Confirm(std::string questionKey, bool always = false);
    Task<> CloseWith(std::optional<Core::Trade> result);
    void CopyAreasIntoTrade();

    Core::CardRefs OriginalHand(int seat) const;
    Core::CardRefs ProposedHand(int seat) const;
    bool LocalAreaHolds(const Core::CardRefs& cards) const;
    bool IsAtLastProposal() const;
    bool IsSameHuman() const;

    Engine::Injected<App::IPlayerPrefs> _playerPrefs;
    Core::Trade _trade;
    Result _result;
    bool _editable = false;
};
}
