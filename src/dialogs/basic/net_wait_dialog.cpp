/*
 * Announces whom the game is waiting for, and keeps quiet when that is already on screen. A start
 * records the seats and hands its text to a coroutine, which closes the old notice before it opens
 * the new one. Each announcement and each stop that takes effect raises one counter, which tells a
 * delayed coroutine that it is out of date.
 */
#include "dialogs/basic/net_wait_dialog.h"

#include "state/players/player.h"

namespace Crovask::Gameplay
{
void NetWaitDialog::StartWaitingFor(int idx, const Core::Player& remotePlayer)
{
    const bool samePerson = _awaitingPlayerConfig && _awaitingPlayerConfig->IsSameHuman(remotePlayer.Config);
    // When one human holds seats 1 and 2, going from 1 to 2 announces nothing; the seat is still
    // recorded, so that a stop for 2 matches.
    const bool alreadyNamed = samePerson || _awaitedSeats == std::set{idx};
    _awaitedSeats = {idx};
    _awaitingPlayerConfig = remotePlayer.Config;
    if (!alreadyNamed)
        Announce(
            _localisation->GetText("ui_waiting_for_remote_action_msg", {{"{{name}}", remotePlayer.Config.PlayerName}}));
}

void NetWaitDialog::StartWaitingFor(int player1Idx, int player2Idx, const std::string& descriptionKey,
                                    const LocaleParams& localeParams)
{
    const std::set pair{player1Idx, player2Idx};
    if (std::exchange(_awaitedSeats, pair) == pair)
        return;
    _awaitingPlayerConfig.reset();
    Announce(_localisation->GetText(descriptionKey, localeParams));
}

void NetWaitDialog::StopWaitingFor(int player1Idx, int player2Idx)
{
    if (_awaitedSeats != std::set{player1Idx, player2Idx})
        return;
    _awaitedSeats.clear();
    _awaitingPlayerConfig.reset();
    ++_notice;
    StartClosing();
}

void NetWaitDialog::StopWaitingForAll()
{
    _over = true;
    _awaitedSeats.clear();
    _awaitingPlayerConfig.reset();
    ++_notice;
    if (IsOpen())
        StartClosing();
}

void NetWaitDialog::Announce(std::string text)
{
    if (_over)
        return;
    Run([&] { return Reopen(std::move(text), ++_notice); });
}

Task<> NetWaitDialog::Reopen(std::string text, int notice)
{
    if (IsOpen())
        co_await CloseDialog();
    // If a stop raised the counter from 3 to 4 during the closing, text 3 is dropped.
    if (notice != _notice)
        co_return;
    _description = text;
    StartOpening();
}
}
