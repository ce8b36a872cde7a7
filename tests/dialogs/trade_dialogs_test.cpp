/*
 * Plays trades between two hunters in the drag dialog, its waiting view and the carousel dialog,
 * by mouse, touch and pad. One dialog serves both sides: Open starts a question and returns its
 * pending task, the test moves cards and presses a button, and the awaited Trade, with its
 * proposer swapped, is opened again as the other hunter sees it. Drag and Press settle before they
 * return, so that the next step meets cards at rest.
 */
#include "dialog_table.h"

#include "engine/input/input.h"
#include "engine/selection/selection.h"
#include "support/screen/virtual_pad.h"

#include <QQuickWindow>

namespace Crovask::Tests
{
namespace
{
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class Trading : public DialogTable
{
protected:
    Trading()
    {
        game.Hunter(0).EmptyHanded().Holds("Stake").Holds("Express").Holds("Garlic").Holds("Hypnosis");
        game.Hunter(1).EmptyHanded().Holds("Rifle").Holds("Local Train");
        // Different IDs leave a proposal unaccepted, for the other hunter to answer. The pad test
        // makes the IDs equal, and its proposal comes back already accepted.
        tradee.Config.LocalGamePlayerID = trader.Config.LocalGamePlayerID + 1;
    }

    Task<std::optional<Trade>> Open(const Trade* existing = nullptr, bool events = false)
    {
        Task<std::optional<Trade>> result = dialog.ShowDialog(trader, tradee, events, existing);
        Settle();
        return result;
    }

    DraggableCard& OnTable(std::string_view name)
    {
        for (DraggableCard* card : Engine::FindAllBelow<DraggableCard>(&dialog))
        {
            if (card->isVisible() && card->Card().BaseData()->Name == name)
                return *card;
        }
        // Fail must not return, because there is no card to give a reference to.
        Fail("{} is not on the table", name);
    }

    /// Drops the card at the right-hand end of the area.
    void Drag(std::string_view name, QQuickItem* area)
    {
        const QRectF bounds = Engine::StageRect(*area);
        // The drop point decides the card's place in the row, so Garlic, first of Garlic, Stake,
        // Express, ends up last when dropped into its own hand.
        screen.Drag(OnTable(name), QPointF(bounds.right() - 40, bounds.center().y()));
        Settle();
    }

    void Press(const char* button, const char* answer = nullptr)
    {
        screen.Click(button);
        Settle();
        // The answer goes to the confirmation that the first click opens, which is why Settle
        // comes before it; the inner call has no answer, so the recursion ends there.
        if (answer)
            Press(answer);
    }

    template <class TRefs>
    std::vector<std::string> Names(const TRefs& refs) const
    {
        std::vector<std::string> names;
        for (const ICard* card : CardsOf(refs, state))
            names.push_back(card->BaseData()->Name);
        return names;
    }

    std::vector<std::string> LocalHand() const { return Names(dialog.localHand()->GetCardState()); }

    DragTradeDialog& dialog = dialogs.DragTrade();
    Player& trader = state.PlayerAt(0);
    Player& tradee = state.PlayerAt(1);
};

TEST_F(Trading, IsDraggedTogetherCounteredAndAccepted)
{
    // Turns a finished proposal into what the other hunter receives: the roles of proposer and
    // other player are exchanged, so the local hand of the reopened dialog is the tradee's, Rifle
    // and Local Train.
    const auto handedOver = [](Trade trade) {
        std::swap(trade.CurrentProposerIdx, trade.OtherPlayerIdx);
        trade.FirstProposalMade = true;
        return trade;
    };

    Task<std::optional<Trade>> result = Open();
    EXPECT_THAT(LocalHand(), ElementsAre("Garlic", "Stake", "Express"));
    EXPECT_FALSE(dialog.canProposeOrAccept() || dialog.hasLastProposal());
    Drag("Garlic", dialog.otherHand());
    Look("trade");
    Press("Propose trade", "No");
    EXPECT_FALSE(result.IsDone());
    Press("Propose trade", "Yes");
    const Trade proposal = handedOver(screen.Await(std::move(result)).value());
    EXPECT_THAT(Names(proposal.TradeeOwnedItemCards), ElementsAre("Rifle", "Garlic"));
    EXPECT_TRUE(dialog.IsOpen() && !proposal.TradeAccepted && !dialog.buttonsEnabled());

    result = Open(&proposal);
    EXPECT_TRUE(screen.Shows("Accept trade"));
    Press("Original hands");
    EXPECT_THAT(LocalHand(), ElementsAre("Rifle", "Local Train"));
    Press("Last proposal");
    EXPECT_TRUE(screen.Shows("Accept trade"));
    // Taking Express as well changes the last proposal, so the button offers a new proposal
    // instead of acceptance.
    Drag("Express", dialog.localHand());
    Press("Propose trade", "Yes");
    const Trade counter = handedOver(screen.Await(std::move(result)).value());

    result = Open(&counter);
    Look("trade_counter");
    Press("Accept trade", "Yes");
    const Trade agreed = screen.Await(std::move(result)).value();
    EXPECT_TRUE(agreed.TradeAccepted && !dialog.IsOpen());
    EXPECT_THAT(Names(agreed.TraderOwnedItemCards), ElementsAre("Stake"));
    EXPECT_THAT(Names(agreed.TradeeOwnedRailTickets), UnorderedElementsAre("Local Train", "Express"));
    EXPECT_THAT(agreed.TraderOwnedEventCards, IsEmpty());
}

TEST_F(Trading, ACardGoesWhereItIsDroppedAndOtherwiseBack)
{
    Task<std::optional<Trade>> result = Open();
    Drag("Garlic", dialog.localHand());
    EXPECT_THAT(LocalHand(), ElementsAre("Stake", "Express", "Garlic"));

    const QPointF slot = Engine::StageRect(OnTable("Express")).center();
    screen.Drag(slot, QPointF(20, 20));
    Settle();
    // The finger goes down on Express, lifts it and holds it over the other hand without letting
    // go, so the buttons stay disabled. Taking the grab away there must send the card back to its
    // slot, and not count as a drop or as a tap that opens the card.
    screen.Touch({slot});
    screen.Touch({slot - QPointF(0, 100)});
    screen.Touch({Engine::StageRect(*dialog.otherHand()).center()});
    Look("trade_dragging");
    EXPECT_FALSE(dialog.buttonsEnabled());
    OnTable("Express").ungrabTouchPoints();
    screen.Touch({});
    Settle();
    EXPECT_EQ(Engine::StageRect(OnTable("Express")).center(), slot);
    EXPECT_TRUE(dialog.buttonsEnabled() && !dialog.cardViewOpen());

    Press("End trade", "Yes");
    EXPECT_EQ(screen.Await(std::move(result)), std::nullopt);
}

TEST_F(Trading, APadDragsWithItsCursorOrMovesACardWithSubmit)
{
    tradee.Config.LocalGamePlayerID = trader.Config.LocalGamePlayerID;
    screen.Services().Get<App::IPlayerPrefs>().SetBool("ConfirmActions", false);
    VirtualPad pad(screen);
    Task<std::optional<Trade>> result = Open(nullptr, true);
    Look("trade_small");

    OnTable("Hypnosis").Select();
    pad.Press(SDL_CONTROLLER_BUTTON_A);
    Settle();
    // With events true the table holds event cards alone, so one press empties the local hand of
    // Hypnosis. The second press brings it back, which the drag below needs.
    EXPECT_THAT(LocalHand(), IsEmpty());
    pad.Press(SDL_CONTROLLER_BUTTON_A);
    Settle();

    // A reference into the live input state, so assigning to it puts the cursor on the card. The
    // stick then carries it up, and A is released only after the other hand is highlighted, as
    // that release is the drop.
    QPointF& cursor = Engine::Input::Current().Player(0).Mouse.Position;
    pad.Tilt(SDL_CONTROLLER_AXIS_RIGHTY, -0.5);
    cursor = Engine::StageRect(OnTable("Hypnosis")).center();
    pad.Hold(SDL_CONTROLLER_BUTTON_A, true);
    screen.RunUntil([&] { return dialog.otherHand()->highlighted(); }, Seconds(5));
    pad.Tilt(SDL_CONTROLLER_AXIS_RIGHTY, 0);
    pad.Hold(SDL_CONTROLLER_BUTTON_A, false);

    screen.Click("proposeOrAcceptButton");
    const Trade done = screen.Await(std::move(result)).value();
    EXPECT_TRUE(done.TradeAccepted);
    EXPECT_THAT(Names(done.TradeeOwnedEventCards), ElementsAre("Hypnosis"));
}

TEST_F(Trading, AHandOverItsLimitsWarnsAndAsksEvenWithoutConfirmations)
{
    game.Hunter(0).Holds("Pistol").Holds("Express");
    game.Hunter(1).Holds("Knife").Holds("Fast Horses").Holds("Local Train");
    screen.Services().Get<App::IPlayerPrefs>().SetBool("ConfirmActions", false);
    Task<std::optional<Trade>> result = Open();
    // Two Express tickets and this one make three, one over the limit of 2, which gives the single
    // warning.
    Drag("Local Train", dialog.localHand());
    EXPECT_EQ(dialog.localHand()->warningIcon()->activeWarnings().size(), 1);
    Press("Original hands");
    EXPECT_FALSE(dialog.localHand()->HasActiveWarnings());

    for (DraggableObject* card : DraggableArea::Objects(dialog.otherHand()->HeldObjects()))
    {
        screen.Drag(card, dialog.localHand());
        Settle();
    }
    screen.Click(dialog.localHand()->warningIcon());
    Look("trade_large");
    EXPECT_TRUE(screen.Shows("only 2 Rail Tickets"));
    screen.Click(QPointF(20, 20));

    Press("Propose trade");
    EXPECT_TRUE(screen.Shows("Trade anyway?"));
    Press("Yes");
    EXPECT_TRUE(result.IsDone());

    // Still in sight for the other hunter, the proposal is no longer held or warned of by either area.
    EXPECT_TRUE(dialog.IsOpen());
    EXPECT_THAT(LocalHand(), IsEmpty());
    EXPECT_THAT(Names(dialog.otherHand()->GetCardState()), IsEmpty());
    EXPECT_FALSE(dialog.localHand()->HasActiveWarnings());
}

TEST_F(Trading, TheWaitingHunterMayReadCardsButNotMoveThem)
{
    dialog.ShowWaitDialog(trader, tradee, false, nullptr);
    Look("trade_wait");
    // A drag here must neither move the card nor count as a tap, whereas the real tap below does
    // open it.
    Drag("Rifle", dialog.otherHand());
    EXPECT_THAT(LocalHand(), ElementsAre("Rifle", "Local Train"));
    EXPECT_FALSE(dialog.cardViewOpen() || dialog.buttonsEnabled());

    screen.Tap(OnTable("Rifle"));
    Look("trade_card_view");
    EXPECT_TRUE(dialog.cardViewOpen());
    screen.Press(Qt::Key_Escape);
    EXPECT_FALSE(OnTable("Rifle").viewing());
    screen.Await(dialog.CloseTradeDialog());
}

TEST_F(Trading, AnOldGamesTradeIsProposedModifiedAndAccepted)
{
    TradeDialog& old = dialogs.CarouselTrade();
    Task<Trade> proposing = old.ShowDialog(trader, tradee, state, false, nullptr);
    Look("old_trade_new");
    EXPECT_TRUE(screen.Shows("End trade"));
    // Three adds less the one removal leave two cards offered, Garlic and Express, and the tradee
    // still owns both of theirs.
    for (const char* button : {"add0", "add0", "add1", "remove1", "Propose trade"})
        screen.Click(button);
    Trade trade = screen.Await(std::move(proposing));
    EXPECT_THAT(Names(trade.TraderOfferedCards), ElementsAre("Garlic"));
    EXPECT_THAT(Names(trade.TraderOfferedRailTickets), ElementsAre("Express"));
    EXPECT_THAT(Names(trade.TradeeOwnedCards), UnorderedElementsAre("Rifle", "Local Train"));

    trade.LastProposerIdx = trader.Seat;
    Task<TradeResponse> reviewing = old.ShowReviewDialog(trader, tradee, state, trade);
    Look("old_trade_review");
    screen.Click("add1");
    screen.Click("Modify");
    EXPECT_EQ(screen.Await(std::move(reviewing)), TradeResponse::Modified);
    EXPECT_TRUE(old.IsOpen());

    // Modified is only an answer and carries no trade, so the earlier trade is passed in again to
    // start from.
    proposing = old.ShowDialog(trader, tradee, state, false, &trade);
    screen.Click("remove0");
    screen.Click("Propose trade");
    trade = screen.Await(std::move(proposing));
    EXPECT_THAT(Names(trade.TraderOwnedCards), UnorderedElementsAre("Stake", "Express"));
    EXPECT_THAT(trade.TradeeOfferedRailTickets, IsEmpty());

    reviewing = old.ShowReviewDialog(trader, tradee, state, trade);
    Settle();
    screen.Click("Accept trade");
    // The first answer stands: a Decline clicked after the acceptance has no effect.
    screen.Click("Decline");
    EXPECT_EQ(screen.Await(std::move(reviewing)), TradeResponse::Accepted);
}
}
}
