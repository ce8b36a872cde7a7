#pragma once

#include "actions/trade/trade_negotiation_actions.h"
#include "controller/trade/trade.h"
#include "dialogs/framework/animated_dialog.h"
#include "game_screen/cards/card_carousel.h"

namespace Crovask::Gameplay
{
/// One hunter's side of a `TradeDialog`: the cards that he keeps, and those that he gives.
class TradeDialogArea : public Engine::Component
{
    Q_OBJECT
    QML_NAMED_ELEMENT(TradeDialogAreaBase)
    CROVASK_REQUIRED(Crovask::Gameplay::CardCarousel*, topCarousel)
    CROVASK_REQUIRED(Crovask::Gameplay::CardCarousel*, bottomCarousel)
    CROVASK_PROPERTY(int, seat, NoSeat)
    CROVASK_PROPERTY(QString, topTitle)
    CROVASK_PROPERTY(QString, bottomTitle)

public:
    using Component::Component;

    void SetTitles(int seat, const std::string& top, const std::string& bottom);
    void SetCards(const GameState& state, CardRefs kept, CardRefs offered, const std::vector<RailTicketRef>& tickets);
    void CopyCards(CardRefs& kept, CardRefs& offered, std::vector<RailTicketRef>& offeredTickets) const;

    /// Each moves the card in the centre of its carousel, if there is one.
    Q_INVOKABLE void AddButton() { MoveCentreCard(*_topCarousel, _kept, _offered); }
    Q_INVOKABLE void RemoveButton() { MoveCentreCard(*_bottomCarousel, _offered, _kept); }

private:
    void MoveCentreCard(const CardCarousel& carousel, CardRefs& from, CardRefs& to);
    void RefreshCarousels();

    const GameState* _state = nullptr;
    CardRefs _kept;
    CardRefs _offered;
};

/// The trade of games of save version 25 and below. The trader is on the left, whoever proposes.
class TradeDialog : public AnimatedDialog
{
    Q_OBJECT
    QML_NAMED_ELEMENT(TradeDialogBase)
    CROVASK_REQUIRED(Crovask::Gameplay::TradeDialogArea*, leftArea)
    CROVASK_REQUIRED(Crovask::Gameplay::TradeDialogArea*, rightArea)
    CROVASK_PROPERTY(QString, title)
    CROVASK_PROPERTY(bool, reviewMode)

public:
    using AnimatedDialog::AnimatedDialog;

    /// `existingTrade` is null before the first proposal. A proposal that offers nothing ends the trade.
    Task<Trade> ShowDialog(const Player& trader, const Player& tradee, const GameState& state, bool shouldUseEventCards,
                           const Trade* existingTrade);

    /// After `Modified` the dialog stays open for the reviewer's own proposal.
    Task<TradeResponse> ShowReviewDialog(const Player& trader, const Player& tradee, const GameState& state,
                                         const Trade& existingTrade);

    Q_INVOKABLE void ConfirmTrade() { _response.Complete(TradeResponse::Accepted); }
    Q_INVOKABLE void AcceptTrade() { _response.Complete(TradeResponse::Accepted); }
    Q_INVOKABLE void DeclineTrade() { _response.Complete(TradeResponse::Declined); }
    Q_INVOKABLE void ModifyTrade() { _response.Complete(TradeResponse::Modified); }

private:
    void Present(const Player& trader, const Player& tradee, const GameState& state, const Trade& trade);
    Task<TradeResponse> AwaitResponse();
    Task<Trade> AwaitProposal(Trade trade);

    CompletionSource<TradeResponse> _response;
};
}
