/*
 * Keeps track of who holds a shared device and what the screen may show him. Three seats matter:
 * the viewed one in the controller, the holder, and, while a notice is up, the receiver.
 * SwitchToPlayer changes the view and can go on to PassControlToPlayer, which puts up a notice if
 * one is needed, then records the new holder and shows him what was hidden. Hands are judged
 * against holder and receiver together, so they stay covered while the device is on its way.
 */
#include "local_player/core/hot_seat.h"

#include "ai/chat/ai_events.h"
#include "dialogs/game_dialogs.h"
#include "game_screen/hud/game_hud.h"
#include "local_player/core/player_context.h"
#include "runtime/scope_exit.h"
#include "state/events/player_events.h"

namespace Crovask::Gameplay
{
int HotSeat::PlayerIdx() const
{
    return _context.Controller().SelectedPlayerIdx;
}

bool HotSeat::IsSameHuman(int seat, int otherSeat) const
{
    // NoSeat matches nobody, not even another NoSeat, so a device without a holder shows no hand.
    if (seat == NoSeat || otherSeat == NoSeat)
        return false;
    const GameState& state = _context.State();
    return seat == otherSeat || state.PlayerAt(seat).IsSameHuman(state.PlayerAt(otherSeat));
}

bool HotSeat::CanPlayerSeeCurrentViewedPlayerHand(int viewedPlayerIdx) const
{
    // With seat 0 holding and seat 2 receiving, played by two people, neither hand is shown: seat
    // 0 fails against the receiver and seat 2 against the holder.
    return IsSameHuman(viewedPlayerIdx, _passedToPlayerIdx) &&
           (_receiverIdx == NoSeat || IsSameHuman(viewedPlayerIdx, _receiverIdx));
}

bool HotSeat::IsViewingLocalHuman() const
{
    return PlayerIdx() != NoSeat && _context.Controller().IsLocalHuman(PlayerIdx());
}

Task<> HotSeat::PassControlToPlayer(int idx, int idToPassTo)
{
    // A computer or a distant player cannot take the device, so the holder stays as he is.
    if (idToPassTo == NoSeat || !_context.Controller().IsLocalHuman(idToPassTo))
        co_return;
    // Until the person named by the notice that is up takes the device, nobody can tell who will hold it: judged
    // against the holder before him, this hand-over would need no notice, and his would then take the device over
    // whatever this one opened.
    while (_receiverIdx != NoSeat)
        co_await _noticeAnswered.Wait();
    // Asked only after the wait, since the hand-over before this one has changed the holder.
    if (NeedsNotice(idToPassTo))
        co_await HandOverWithNotice(idx, idToPassTo);

    // Must be read before Hold overwrites the old holder.
    const bool sawAsMuch = IsSameHuman(_passedToPlayerIdx, idToPassTo);
    Hold(idToPassTo);
    if (!sawAsMuch)
        co_await ShowSecretsToHolder();
}

// The giver plays no part in this: the viewed seat, which callers name as the giver, may be anybody's.
bool HotSeat::NeedsNotice(int idToPassTo) const
{
    // Without a holder yet, the first test calls for a notice, unless the only local person plays
    // Morvane or all the hunters.
    const SeatRoles& seating = _context.Controller().Seating();
    return !IsSameHuman(_passedToPlayerIdx, idToPassTo) && !seating.IsOnlyLocalHumanMorvane() &&
           !seating.IsOnlyLocalHumanAllHunters();
}

Task<> HotSeat::HandOverWithNotice(int idx, int idToPassTo)
{
    CharacterSealsUI& seals = *_context.Hud.seals();
    seals.SetIsPassingControl(true);
    // Set before the first wait, so that from here on hands are covered and other hand-overs queue
    // up. They wait on a fresh source, because the one of an earlier notice is already completed.
    _receiverIdx = idToPassTo;
    _noticeAnswered = {};
    // The receiver is cleared before the source completes, as those who wake up test it again and
    // would otherwise go back to waiting.
    const ScopeExit handedOver([&] {
        _receiverIdx = NoSeat;
        seals.SetIsPassingControl(false);
        _noticeAnswered.Complete();
    });

    GameState& state = _context.State();
    Player& receiver = state.PlayerAt(idToPassTo);
    _context.Dialogs.CloseViews();
    GiveInputTo(idToPassTo);
    // The holder is still the old one here. If he plays Morvane, the selection is taken off and
    // the focus moves to the receiver before the next person looks.
    if (IsSameHuman(_passedToPlayerIdx, MorvaneSeat))
    {
        state.MorvanePlayer().Unselect();
        PlayerEvents::RefocusPlayer(receiver);
    }
    // Redraws with the receiver set, which covers the hand beneath the notice.
    co_await UpdateHUD();

    // When the viewed seat is not the holder's, such as a computer's, the text that names no giver
    // is used.
    const bool namesGiver = IsSameHuman(idx, _passedToPlayerIdx);
    LocaleParams names{{"{playerToName}", _context.NameOf(receiver)}};
    if (namesGiver)
        names.emplace_back("{playerFromName}", _context.NameOf(state.PlayerAt(idx)));
    co_await _context.Dialogs.Ok().ShowOkDialog(
        "ui_pass_control_title", namesGiver ? "ui_pass_control_description" : "ui_pass_control_mono_description",
        names);
}

void HotSeat::Hold(int seat)
{
    _passedToPlayerIdx = seat;
    GiveInputTo(seat);
}

void HotSeat::GiveInputTo(int seat)
{
    // Seats may share one set of controls, so the one that stays on comes last.
    for (const Player& player : _context.State().Players)
        player.SetControlActive(false);
    _context.State().PlayerAt(seat).SetControlActive(true);
}

// Lifts the limit to one seat that GiveInputTo sets; the next hand-over brings it back.
void HotSeat::ReleaseControls()
{
    for (const Player& player : _context.State().Players)
        player.SetControlActive(true);
}

Task<> HotSeat::ShowSecretsToHolder()
{
    // Makes up for the selection that SelectViewedPlayer held back while the device was not yet
    // Morvane's.
    if (PlayerIdx() == MorvaneSeat)
        SelectViewedPlayer();
    return UpdateHUD();
}

Task<> HotSeat::SwitchToPlayer(int nextPlayerIdx, bool passControl)
{
    GameState& state = _context.State();
    Player& next = state.PlayerAt(nextPlayerIdx);
    // The old seat is kept for two later uses: to unselect it, and to name it as the giver. It is
    // NoSeat on the first switch.
    const int old = std::exchange(_context.Controller().SelectedPlayerIdx, nextPlayerIdx);
    if (old != NoSeat)
        state.PlayerAt(old).Unselect();

    if (!passControl || state.IsSetupPhase())
        UIEvents::OnBeginViewPlayer(next);
    if (passControl)
        _context.Hud.seals()->SetIsPerformingAITurn(next.IsAI());
    co_await AI::AIEvents::WaitForChatComplete();
    co_await UpdateHUD();
    SelectViewedPlayer();
    if (passControl)
        co_await PassControlToPlayer(old, nextPlayerIdx);
}

// Selecting a Morvane who plays here shows his piece, so that waits until the device is his.
void HotSeat::SelectViewedPlayer()
{
    Player& viewed = _context.State().PlayerAt(PlayerIdx());
    const bool isSecret =
        viewed.IsMorvane() && viewed.IsLocalHuman() && !viewed.IsRevealed() && !CanPlayerSeeCurrentViewedPlayerHand();
    if (!isSecret)
        viewed.Select(true, true);
    UIEvents::OnRequestSealHighlightUpdate();
}

Task<> HotSeat::UpdateHUD()
{
    const int viewed = PlayerIdx();
    if (viewed == NoSeat)
        return Task<>::Completed();
    return _context.Hud.playerHud()->UpdateHUD(_context.State().PlayerAt(viewed), viewed,
                                               CanPlayerSeeCurrentViewedPlayerHand());
}

void HotSeat::EnsureHolder()
{
    // Takes the first seat played by a person here, without a notice. An existing holder is left
    // alone, and with no such seat there is still none afterwards.
    for (int seat = 0; seat < SeatCount && _passedToPlayerIdx == NoSeat; ++seat)
    {
        if (_context.Controller().IsLocalHuman(seat))
            Hold(seat);
    }
}

PlayerList HotSeat::GetNextPlayers() const
{
    GameState& state = _context.State();
    if (state.Turn.IsMorvanePhase())
        return {&state.MorvanePlayer()};

    PlayerList waiting;
    for (Player& player : state.Players)
    {
        // During setup this collects the seats without a location, Morvane's among them;
        // afterwards, the hunters with actions left.
        if (state.IsSetupPhase() ? !player.Location : player.IsHunter() && !state.PlayerFinishedActions(player))
            waiting.push_back(&player);
    }
    // Here all who wait may act at once, so the whole list goes out, even when it is empty.
    if (state.IsSpeedyTelegraph())
        return waiting;

    const bool huntersAct = state.Turn.IsDayPhase() || state.Turn.IsNightPhase();
    if (huntersAct && !waiting.empty())
        return {waiting.front()};
    // Used only when no seat is viewed. By day with all hunters finished, that gives the last
    // hunter, HunterCount - 1; at dawn it gives seat 0.
    const int fallback = huntersAct ? HunterCount - 1 : 0;
    return {&state.PlayerAt(PlayerIdx() == NoSeat ? fallback : PlayerIdx())};
}
}
