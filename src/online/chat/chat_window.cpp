/*
 * Drives the chat window: it listens to the room's events, polls its queue on every update and
 * turns the shared history into the lists the interface shows. Init binds it to a channel and
 * Release unbinds it; without a channel it neither opens, sends nor polls. Messages and notices
 * both go through the transcript's history, and ShowHistory copies that into the visible lines.
 * Notify keeps the unread count, which grows while the window is closed and is reset by Show.
 */
#include "online/chat/chat_window.h"

#include "app/storage/player_prefs.h"
#include "engine/input/input.h"
#include "engine/text.h"
#include "online/chat/chat_channel.h"
#include "online/chat/chat_filter.h"
#include "state/localisation.h"

namespace Crovask::Online
{
void ChatWindow::Init(IChatChannel* channel, std::vector<Core::PlayerConfig> seats, bool gameTakesOthers)
{
    // Lets go of an earlier channel first, so a second Init does not leave the old subscriptions
    // beside the new ones.
    Release();
    _channel = channel;
    _seats = std::move(seats);
    _gameTakesOthers = gameTakesOthers;
    _available = channel != nullptr;
    _shown = false;
    if (channel)
    {
        _listening.push_back(channel->MemberJoined.Subscribe(this, &ChatWindow::OnMemberJoined));
        _listening.push_back(channel->MemberLeft.Subscribe(this, &ChatWindow::OnMemberLeft));
        _listening.push_back(channel->RematchRequested.Subscribe(this, &ChatWindow::OnRematchRequest));
    }
    // A size no history has, so ShowHistory fills the list for the new screen even when the
    // history is empty.
    _shownLines = static_cast<std::size_t>(-1);
    ShowHistory();
    FillPlayers();
}

// The channel is not owned here. Its owner has to call this before destroying it, as
// GameRoomChat::Close does.
void ChatWindow::Release()
{
    _listening.clear();
    _channel = nullptr;
    _available = false;
}

void ChatWindow::Show()
{
    if (!_channel)
        return;
    _shown = true;
    _unread = 0;
    _unreadText = QString();
}

void ChatWindow::Hide()
{
    _shown = false;
}

void ChatWindow::SendChat(const QString& typed)
{
    if (!_channel || !_channel->Queue())
        return;
    if (const auto message = ChatTranscript::PrepareOutgoing(typed))
        _channel->Send(*message);
}

void ChatWindow::Update(double)
{
    if (!_channel || !_channel->Queue())
        return;
    // Opening comes before the lines are taken, so those that arrive in the same update do not
    // count as unread.
    if (!_shown && Engine::Input::Current().Keys().WasJustPressed(Qt::Key_QuoteLeft))
        Show();

    const std::vector<ChatMember> members = _channel->Members();
    const int added = ChatTranscript::TakeLines(*_channel->Queue(), members, {_seats},
                                                ChatFilter::Enabled(*_playerPrefs), _gameTakesOthers);
    for (int i = 0; i < added; ++i)
        Notify();
    ShowHistory();
}

void ChatWindow::Notify()
{
    if (_shown)
        return;
    ++_unread;
    // At 99 the number is still shown; from 100 on the fixed text replaces it, though the count
    // itself goes on.
    _unreadText = _unread >= 100 ? QString(HundredPlus) : QString::number(_unread);
}

void ChatWindow::ShowHistory()
{
    std::vector<ChatLine>& history = ChatTranscript::History();
    // Trims the shared history itself and not just the view: of 403 lines the oldest three are
    // gone for later screens too.
    if (history.size() > MaxShownLines)
        history.erase(history.begin(), history.end() - MaxShownLines);
    if (history.size() == _shownLines)
        return;
    _shownLines = history.size();
    QVariantList lines;
    for (const ChatLine& line : history)
    {
        lines.push_back(QVariantMap{{"notice", line.LineKind == ChatLine::Kind::Notice},
                                    {"name", line.Name},
                                    {"byMorvane", line.ByMorvane},
                                    {"bySpectator", line.BySpectator},
                                    {"text", line.Text}});
    }
    _lines = lines;
}

void ChatWindow::SetSeats(std::vector<Core::PlayerConfig> seats)
{
    _seats = std::move(seats);
    FillPlayers();
}

void ChatWindow::SetLineDown(const std::string& memberId, bool isDown)
{
    // Both calls tell whether the set changed, so repeating a known state does not rebuild the
    // list.
    if (isDown ? _linesDown.insert(memberId).second : _linesDown.erase(memberId) > 0)
        FillPlayers();
}

// Seats take precedence over the channel's members; with neither, the list becomes empty. A
// computer's seat is marked as such even if its former player's line is down.
void ChatWindow::FillPlayers()
{
    QVariantList players;
    if (!_seats.empty())
    {
        const auto aside = [this](const char* key) {
            return QStringLiteral(" %1%2%3").arg(Engine::ToQString(_localisation->GetText("symbol_left_bracket")),
                                                 Engine::ToQString(_localisation->GetText(key)),
                                                 Engine::ToQString(_localisation->GetText("symbol_right_bracket")));
        };
        for (int seat = 0; seat < static_cast<int>(_seats.size()); ++seat)
        {
            const Core::PlayerConfig& config = _seats[seat];
            QString name = Engine::ToQString(config.PlayerName);
            if (config.Type == Core::PlayerType::AI)
                name += aside("gameconfig_ai");
            else if (config.OnlineID && _linesDown.contains(*config.OnlineID))
                name += aside("gameconfig_line_dropped");
            players.push_back(QVariantMap{{"name", name}, {"seat", seat}});
        }
    }
    else if (_channel)
    {
        for (const ChatMember& member : _channel->Members())
            players.push_back(
                QVariantMap{{"name", Engine::ToQString(member.Name)}, {"seat", member.IsSpectator ? -2 : -1}});
    }
    _players = players;
}

void ChatWindow::OnMemberJoined(const ChatMember& member)
{
    ChatTranscript::AddNotice(*_localisation, "chat_player_joined", member.Name);
    FillPlayers();
    ShowHistory();
}

void ChatWindow::OnMemberLeft(const ChatMember& member)
{
    ChatTranscript::AddNotice(*_localisation, "chat_player_left", member.Name);
    // The votes still wanted are members minus votes, so a vote left behind by someone who has
    // gone would make that number too low.
    std::erase(_rematchVotes, member.Id);
    Notify();
    FillPlayers();
    ShowHistory();
}

void ChatWindow::OnRematchRequest(const std::string& memberId)
{
    // A member's second request is ignored, so he is counted once.
    if (!_channel || std::ranges::find(_rematchVotes, memberId) != _rematchVotes.end())
        return;
    const std::vector<ChatMember> members = _channel->Members();
    const auto member = std::ranges::find(members, memberId, &ChatMember::Id);
    if (member == members.end())
        return;
    // Recorded before the count is taken: with four members listed, the first request announces
    // three votes remaining.
    _rematchVotes.push_back(memberId);
    ChatTranscript::AddNotice(*_localisation, "chat_rematch_request", member->Name);
    ChatTranscript::AddNotice(*_localisation, "chat_rematch_request_votes_remainaing",
                              std::to_string(members.size() - _rematchVotes.size()));
    // The two notices of one request count as a single unread item.
    Notify();
    ShowHistory();
}
}
