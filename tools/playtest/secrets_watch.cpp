#include "playtest/secrets_watch.h"

#include "controller/game_controller.h"
#include "controller/log/action_pipeline.h"
#include "dialogs/cards/card_carousel_dialog.h"
#include "dialogs/cards/card_invoke_dialog.h"
#include "dialogs/cards/card_list.h"
#include "dialogs/hand/card_ui.h"
#include "dialogs/trade/drag_trade_dialog.h"
#include "engine/objects/objects.h"
#include "engine/selection/modal_scope.h"
#include "game_screen/cards/card_template.h"
#include "game_screen/hud/trail/hideout_ui.h"
#include "game_screen/map/pieces/map_piece.h"
#include "local_player/core/hot_seat.h"
#include "local_player/core/player_context.h"
#include "playtest/sight.h"
#include "state/sequences.h"

namespace Crovask::Playtest
{
using namespace Core;
using namespace Gameplay;

namespace
{
/// Whose secret a card is, and where it lies while it is.
struct Whereabouts
{
    /// `NoSeat` for a card that is nobody's.
    int Keeper = NoSeat;
    std::string Where;
};

Whereabouts Find(const ICard& card, const GameState& state)
{
    if (card.Revealed || card.TemporarilyRevealed)
        return {};
    const auto isAmong = [&](const auto& refs) {
        return std::ranges::any_of(
            refs, [&](CardRef ref) { return &ref.GetCard(state) == &card && !state.IsResolving(ref); });
    };
    const auto liesOn = [&](const HideoutPtr& hideout) {
        return isAmong(std::array{hideout->LocationCardRef}) || isAmong(hideout->EncounterCards) ||
               (hideout->GetPowerCard() && hideout->GetPowerCard()->AssociatedLocation &&
                isAmong(std::array{*hideout->GetPowerCard()->AssociatedLocation}));
    };

    for (const Player& hunter : state.Hunters())
    {
        const HunterHand& hand = hunter.HunterHand();
        if (isAmong(hand.ItemCards) || isAmong(hand.EventCards) || isAmong(hand.RailTickets))
            return {hunter.Seat, "in the hand"};
    }
    const MorvaneHand& hand = state.MorvanePlayer().MorvaneHand();
    if (isAmong(hand.EventCards))
        return {MorvaneSeat, "among his events"};
    if (isAmong(hand.EncounterCards))
        return {MorvaneSeat, "among his encounters"};
    if (isAmong(state.CombatState.MorvaneCombatHand))
        return {MorvaneSeat, "in his combat hand"};
    if (const auto space = std::ranges::find_if(state.LocationTrail, liesOn); space != state.LocationTrail.end())
        return {MorvaneSeat, fmt::format("on trail space {}", space - state.LocationTrail.begin() + 1)};
    if (std::ranges::any_of(state.Lairs, liesOn))
        return {MorvaneSeat, "in a lair"};
    return {};
}

/// The seat whose secret the card is; `NoSeat` for a card that is nobody's.
int KeeperOf(const ICard& card, const GameState& state)
{
    return Find(card, state).Keeper;
}

/// Whether the holder plays one of the two hunters of the trade, or is the same person as one who does.
bool IsParty(const Trade& trade, int holder, const GameState& state)
{
    const auto isSameAs = [&](int seat) {
        return holder == seat || state.PlayerAt(holder).IsSameHuman(state.PlayerAt(seat));
    };
    return holder != NoSeat && holder != MorvaneSeat && (isSameAs(trade.TraderIdx) || isSameAs(trade.TradeeIdx));
}

/// The cards of the traded kind in the hand of one hunter of the trade.
CardList TradedCardsOf(const Trade& trade, int seat, const GameState& state)
{
    const HunterHand& hand = state.PlayerAt(seat).HunterHand();
    if (trade.TradedEventCards)
        return CardsOf(hand.EventCards, state);
    CardList cards = CardsOf(hand.ItemCards, state);
    std::ranges::copy(CardsOf(hand.RailTickets, state), std::back_inserter(cards));
    return cards;
}

/// Whether the trade lays the card open to the holder: both hunters of a trade see both hands of the traded kind,
/// whoever plays either of them, and nobody else sees them.
bool IsOpenInTrade(const DragTradeDialog& dialog, CardTemplate& view, int keeper, int holder, const GameState& state)
{
    const Trade& trade = dialog.ShownTrade();
    if (!IsParty(trade, holder, state) || (keeper != trade.TraderIdx && keeper != trade.TradeeIdx))
        return false;
    return Contains(TradedCardsOf(trade, keeper, state), view.BaseCard());
}

bool HasTitle(QQuickItem& inDialog, const PlayerContext& game, std::initializer_list<const char*> keys)
{
    const auto* dialog = Engine::FindAbove<Engine::ModalScope>(&inDialog);
    const QString title = dialog ? dialog->property("title").toString() : QString();
    return std::ranges::any_of(
        keys, [&](const char* key) { return title.contains(Engine::ToQString(game.Text(key, {{"{player}", ""}}))); });
}

bool IsShownByDesign(CardTemplate& view, const PlayerContext& game)
{
    // A card that is being played is announced while it is still in the hand, and some cards lay a hand open.
    if (Engine::FindAbove<CardInvokeDialog>(&view) || IsCalled(view, "revealed") ||
        HasTitle(view, game, {"ui_player_revealing"}))
        return true;
    // A hunter who searches a hideout orders the encounters that she is about to meet, face up.
    if (HasTitle(view, game, {"ui_choose_searched_encounter_resolve_order"}))
        return true;
    // A weapon stays in the hand when it is played, and its lasting effect is listed for all to read.
    if (HasTitle(view, game, {"combat_individual_effects", "combat_global_hunter_effects"}))
        return true;

    // Some of those go on to let their player pick what that hand loses.
    if (game.State().IsResolvingCards() && HasTitle(view, game, {"ui_choice_discard_card_title"}))
        return true;

    // These are asked of whoever holds a shared device.
    const bool isAskedInPassing =
        HasTitle(view, game,
                 {"ui_choice_discard_card_title", "ui_choice_discard_cards_title", "ui_choice_reveal_card_title",
                  "ui_choice_weakened_reveal_title", "ui_choice_item_cards_title"}) ||
        (game.State().CombatState.InCombat && HasTitle(view, game, {"ui_choice_event_cards_title"}));
    return isAskedInPassing && game.State().PlayerAt(KeeperOf(*view.BaseCard(), game.State())).IsHuman();
}
/// Who answers for a seat on this machine.
std::string WhoPlays(int seat, const PlayerContext& game)
{
    if (seat == NoSeat)
        return "nobody";
    if (game.State().PlayerAt(seat).IsAI())
        return "the computer";
    return game.Controller().IsLocalHuman(seat) ? "a person here" : "a person elsewhere";
}

/// The title of the nearest dialog or notice that has one.
std::string TitleOver(const QQuickItem& view)
{
    for (const QQuickItem* item = &view; item; item = item->parentItem())
        if (const QString title = item->property("title").toString(); !title.isEmpty())
            return title.toStdString();
    return "untitled";
}

/// Where the game stands: the entry taken last, and the few before it.
std::string LastEntries(const PlayerContext& game)
{
    constexpr int Shown = 5;
    const GameActionLog& log = game.Controller().Pipeline().ActionLog();
    const int taken = log.LogPosition();
    std::vector<std::string> entries;
    for (int index = std::max(0, taken - Shown); index < taken; ++index)
        entries.push_back(fmt::format("{} {}", index, log.Actions().at(static_cast<size_t>(index)).Action->ToString()));
    const std::string waiting = taken < log.Size() ? fmt::format(" ({} more waiting)", log.Size() - taken) : "";
    return fmt::format("after entry {}{}: {}", taken - 1, waiting, fmt::join(entries, ", "));
}
}

std::string SecretsWatch::DescribeLeak(CardTemplate& view, const PlayerContext& game) const
{
    const GameState& state = game.State();
    const ICard& card = *view.BaseCard();
    const Whereabouts found = Find(card, state);
    const int viewed = game.Seat().PlayerIdx();
    return fmt::format("{} (\"{}\") shows {}, seat {}'s ({}) {}, to seat {} ({}){}; on screen seat {} ({}); {}",
                       Describe(view), TitleOver(view), card.ToString(), found.Keeper, WhoPlays(found.Keeper, game),
                       found.Where, _holder, WhoPlays(_holder, game), _noticeIsUp ? " during a hand-over" : "", viewed,
                       WhoPlays(viewed, game), LastEntries(game));
}

std::vector<std::string> SecretsWatch::Look(const Sight& sight, const PlayerContext& game)
{
    const GameState& state = game.State();
    std::vector<std::string> leaks;
    if (!FollowDevice(sight, game))
        leaks.push_back(fmt::format("The device went to seat {} ({}) without a notice, {}", _holder,
                                    WhoPlays(_holder, game), LastEntries(game)));

    const std::vector<DragTradeDialog*> trades = sight.All<DragTradeDialog>();
    const auto open = std::ranges::find_if(trades, [](const DragTradeDialog* trade) { return trade->IsOpen(); });
    _openTrade = open == trades.end() ? nullptr : *open;
    RememberWhatTheTradeShows(state);
    std::unordered_set<const ICard*> faceUpInTheOpen;
    for (CardTemplate* view : sight.All<CardTemplate>())
    {
        // Said once for as long as it stays up: what changes from frame to frame is only where the game stands.
        if (IsGivenAway(*view, state) && !IsShownByDesign(*view, game) &&
            _told.emplace(view->BaseCard(), Describe(*view), _holder).second)
            leaks.push_back(DescribeLeak(*view, game));
        const ICard* card = view->BaseCard();
        if (card && view->flipped() > 0.5 &&
            (card->Revealed || card->TemporarilyRevealed || IsTurningDownInTheOpen(*view) || IsLeavingInTheOpen(*view)))
            faceUpInTheOpen.insert(card);
    }
    _faceUpInTheOpen = std::move(faceUpInTheOpen);

    for (const MapPiece* piece : sight.All<MapPiece>())
        if (piece->seat() == MorvaneSeat && !state.MorvanePlayer().IsRevealed() && !MaySee(MorvaneSeat, state) &&
            piece->shown() && _told.emplace(nullptr, "MapPiece", _holder).second)
            leaks.push_back(fmt::format("Morvane's hidden piece is shown to seat {} ({}), {}", _holder,
                                        WhoPlays(_holder, game), LastEntries(game)));
    return leaks;
}

/// False when the game takes the device to be with someone who was never told to take it.
bool SecretsWatch::FollowDevice(const Sight& sight, const PlayerContext& game)
{
    const GameState& state = game.State();
    const int claimed = game.Seat().PassedToPlayerIdx();
    const bool isNewPerson =
        claimed != NoSeat && _holder != NoSeat && !state.PlayerAt(claimed).IsSameHuman(state.PlayerAt(_holder));
    const bool isSound = !isNewPerson || std::exchange(_noticeWasGiven, false);
    _holder = claimed;
    // What one person saw in a trade is not what the next one saw.
    if (isNewPerson)
        _seenInTrade.clear();

    _noticeIsUp = sight.Texts().contains(Engine::ToQString(game.Text("ui_pass_control_title")));
    _noticeWasGiven |= _noticeIsUp;
    return isSound;
}

bool SecretsWatch::MaySee(int seat, const GameState& state) const
{
    const Player& keeper = state.PlayerAt(seat);
    const bool playsAlone = std::ranges::all_of(
        state.Players, [&](const Player& other) { return other.IsAI() || other.IsSameHuman(keeper); });
    return keeper.IsHuman() &&
           (playsAlone || (_holder != NoSeat && !_noticeIsUp && keeper.IsSameHuman(state.PlayerAt(_holder))));
}

bool SecretsWatch::IsGivenAway(CardTemplate& view, const GameState& state) const
{
    const int keeper = view.BaseCard() && view.flipped() > 0.5 ? KeeperOf(*view.BaseCard(), state) : NoSeat;
    if (keeper == NoSeat || MaySee(keeper, state) || IsTurningDownInTheOpen(view) || IsLeavingInTheOpen(view) ||
        IsKnownFromTheTrade(view, keeper))
        return false;

    // What the giver was reading fades out as the notice fades in.
    if (const auto* dialog = Engine::FindAbove<AnimatedDialog>(&view); _noticeIsUp && dialog && !dialog->IsOpen())
        return false;
    if (const auto* trade = Engine::FindAbove<DragTradeDialog>(&view))
        return !IsOpenInTrade(*trade, view, keeper, _holder, state);
    // A card of the trade that its reader opens large.
    if (_openTrade && Engine::FindAbove<CardCarouselDialog>(&view) &&
        IsOpenInTrade(*_openTrade, view, keeper, _holder, state))
        return false;
    // Hunters who fight together see each other's cards; the hand on the table stays its owner's.
    const bool amongHunters = keeper != MorvaneSeat && _holder != MorvaneSeat && state.PlayerAt(keeper).IsHuman();
    return !amongHunters || Engine::FindAbove<CardUI>(&view);
}

/// A hunter who is no longer weakened hides what he showed, and his hand turns those cards over where everybody saw
/// them face up: until the turn is done their faces are still on screen, but they tell nobody anything new. A view
/// asked for its back turns towards it, so it shows no face that it was not showing at the last look.
bool SecretsWatch::IsTurningDownInTheOpen(const CardTemplate& view) const
{
    return view.visualState() == CardVisualState::Back && _faceUpInTheOpen.contains(view.BaseCard());
}

/// A trail space shows a card's face only while all may see it, and its place fades out with that face when the card
/// leaves: so does a vampire that was fought and lived, as it goes back to Morvane's hand when a search finds it again.
/// Everybody saw that face where it lay, and saw it go; the fading place tells nobody anything new.
bool SecretsWatch::IsLeavingInTheOpen(CardTemplate& view) const
{
    const auto* place = Engine::FindAbove<TrailPlace>(&view);
    return place && !place->shown() && _faceUpInTheOpen.contains(view.BaseCard());
}

/// Both hunters of a trade see both hands of the traded kind until the exchange, so each knows what the other holds of
/// that kind as the trade leaves it. A view of his own hand that a hunter opened before the exchange, and that the
/// trade's dialog covered, may go on showing a card that he has just given: it is no secret from him where that card
/// went. Kept until another person holds the device or another trade opens; the hand on the table stays its owner's.
void SecretsWatch::RememberWhatTheTradeShows(const GameState& state)
{
    const bool opens = _openTrade && !_tradeWasOpen;
    _tradeWasOpen = _openTrade != nullptr;
    if (!_openTrade || !IsParty(_openTrade->ShownTrade(), _holder, state))
        return;
    const Trade& trade = _openTrade->ShownTrade();
    if (opens)
        _seenInTrade.clear();
    _tradeParties = {trade.TraderIdx, trade.TradeeIdx};
    for (const int seat : {trade.TraderIdx, trade.TradeeIdx})
        for (const ICard* card : TradedCardsOf(trade, seat, state))
            _seenInTrade.insert(card);
}

bool SecretsWatch::IsKnownFromTheTrade(CardTemplate& view, int keeper) const
{
    return (keeper == _tradeParties.first || keeper == _tradeParties.second) &&
           _seenInTrade.contains(view.BaseCard()) && !Engine::FindAbove<CardUI>(&view);
}
}
