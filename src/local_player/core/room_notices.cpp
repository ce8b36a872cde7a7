/*
 * Listens to the room's members and polls its chat, and puts what it learns into the notification
 * queue. The constructor records who holds which seats, and the notices about members leaving or
 * returning are worded from that record. `Update` takes a skipped action from the front of the
 * chat, has the piece put back where needed, and names both the action that lost and the one that
 * won. The winner is not part of the message; it is searched for in this machine's own actions.
 */
#include "local_player/core/room_notices.h"

#include "actions/actions.h"
#include "controller/game_controller.h"
#include "controller/remote/game_room.h"
#include "controller/remote/remote_play.h"
#include "game_screen/notifications/notification_service.h"
#include "local_player/movement/pieces.h"
#include "runtime/log.h"
#include "state/game_chat.h"
#include "state/game_state.h"

namespace Crovask::Gameplay
{
using namespace Core;

namespace
{
// Ties a test for a kind of action to the key of the text that names it in a notice.
struct SoftName
{
    bool (*Matches)(const IGameAction&);
    const char* Key;
};

// Searched from the top, and the first match gives the name, so a broader kind must stand below a
// narrower one that it would also match.
constexpr SoftName SoftNames[]{
    {IsA<InvokeAction>, "net_rejected_action_soft_name_invoke"},
    {IsA<MoveAction>, "net_rejected_action_soft_name_move"},
    {IsA<PassAction>, "ui_actions_pass"},
    {IsA<ReserveRailTicketAction>, "net_rejected_action_soft_name_reserve_ticket"},
    {IsA<RestAction>, "ui_actions_rest"},
    {IsA<SearchAction>, "ui_common_search"},
    {IsA<PsychicBond>, "ui_actions_psychic_bond"},
    {IsA<SupplyAction>, "ui_actions_supply"},
    {IsA<TradeRequestAction>, "net_rejected_action_soft_name_trade"},
};

bool IsOfASeat(const ActionPtr& action)
{
    // Guards the use of `PlayerIdx` as a seat index: a null action fails, and so does an index
    // below 0 or from `SeatCount` upwards.
    return action && action->PlayerIdx >= 0 && action->PlayerIdx < SeatCount;
}
}

RoomNotices::RoomNotices(GameController& controller, IGameRoom& room, const ILocalisationService& texts,
                         NotificationService& notifications)
    : _controller(controller), _room(room), _texts(texts), _notifications(notifications)
{
    _members += room.PlayerLeft.Subscribe(this, &RoomNotices::OnMemberLeft);
    // That his line has dropped is said over the game by the room's bar, with how long the room keeps his seat for
    // him, for as long as it does; said here as well, it was said twice.
    _members += room.PlayerReturned.Subscribe(
        [this](const std::string& memberId) { Tell(memberId, "net_player_line_back", "net_player_line_back_seats"); });
    for (const PlayerConfig& seat : controller.State().Config.Players)
    {
        // A seat without an online ID belongs to no member of the room, so nobody's coming or
        // going concerns it.
        if (!seat.OnlineID)
            continue;
        // A member who holds two seats is listed under the name of his first.
        _memberNames.emplace(*seat.OnlineID, seat.PlayerName);
        // A new entry starts at 0, so a member with two seats ends at 2, and `Tell` then picks the
        // text for several seats.
        ++_memberSeats[*seat.OnlineID];
    }
}

void RoomNotices::Update()
{
    if (_room.ChatMessages.empty())
        return;
    // A copy, since the element in the queue is gone after `pop_front`, while `SentByLeader` is
    // still read after it.
    const RoomChat message = _room.ChatMessages.front();
    // Null for any other kind of message, which then stays at the front; nothing behind it is
    // looked at until it has been taken away elsewhere.
    const auto skipped = std::dynamic_pointer_cast<RejectedSpeedyTelegraphActionNotification>(message.Chat);
    if (!skipped)
        return;
    // Removed before the sender is checked. A notice that does not come from the leader, or has no
    // valid seat, is thus dropped without a word instead of holding up the queue.
    _room.ChatMessages.pop_front();
    if (message.SentByLeader && IsOfASeat(skipped->Action))
        OnActionSkipped(*skipped->Action);
}

void RoomNotices::OnActionSkipped(const IGameAction& action)
{
    GameState& state = _controller.State();
    if (IsAnyOf<MoveAction, InvokeEventCardAction, InvokeItemCardAction>(action))
        PutPieceBack(state.PlayerAt(action.PlayerIdx), state);

    // Null when no action qualifies. The notice then speaks of another hunter, and
    // `GetAuthActionSoftName` falls back to the default name.
    const ActionPtr winner = WinningAction();
    _notifications.EnqueueNotification(
        "card_name_Speedy Telegraph", "net_action_rejection_msg",
        {{"{player}", NameOfSeat(action.PlayerIdx)},
         {"{action}", GetAuthActionSoftName(&action)},
         {"{player2}", winner ? NameOfSeat(winner->PlayerIdx) : _texts.GetText("net_another_hunter")},
         {"{action2}", GetAuthActionSoftName(winner.get())}});
}

// Looks at the next unprocessed action first, then goes back through the processed ones until one
// belongs to a seat and needs authority. If nothing is unprocessed, offset 0 is tried, then 1, and
// so on; when the log gives null, the search ends with null.
ActionPtr RoomNotices::WinningAction() const
{
    const auto wins = [this](const ActionPtr& action) {
        // The seat test comes first, as it also keeps a null action from being dereferenced.
        return IsOfASeat(action) && _controller.Remote()->NeedsAuthority(*action);
    };
    ActionPtr action = _controller.GetNextUnprocessedAction();
    for (int offset = 0; !wins(action); ++offset)
    {
        action = _controller.GetLastProcessedAction(offset);
        if (!action)
            break;
    }
    return action;
}

void RoomNotices::OnMemberLeft(const std::string& memberId) const
{
    if (const auto member = _memberNames.find(memberId); member != _memberNames.end())
        Log::Info("OnMemberLeft:{},Player", member->second);
    Tell(memberId, "ui_player_left_msg", "ui_player_left_msg_seats");
}

void RoomNotices::Tell(const std::string& memberId, const char* oneSeat, const char* seats) const
{
    // Only those who hold a seat are named: a member who watches, or came after the start, plays nobody.
    const auto member = _memberNames.find(memberId);
    if (member == _memberNames.end())
        return;
    // `at` finds an entry for each member with a name, because the constructor fills both maps in
    // the same pass.
    const bool holdsMore = _memberSeats.at(memberId) > 1;
    _notifications.EnqueueNotification("ui_common_notice", holdsMore ? seats : oneSeat, {{"{{name}}", member->second}});
}

std::string RoomNotices::NameOfSeat(int seat) const
{
    return _controller.State().PlayerAt(seat).GetName(_texts, _controller.State());
}

std::string RoomNotices::GetAuthActionSoftName(const IGameAction* action) const
{
    // A null action matches no entry and so gets the default text, like an action of a kind that
    // is not in the table.
    const auto name = std::ranges::find_if(SoftNames, [&](const SoftName& n) { return action && n.Matches(*action); });
    return _texts.GetText(name == std::end(SoftNames) ? "net_rejected_action_soft_name_default" : name->Key);
}
}
