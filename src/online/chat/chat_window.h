#pragma once

#include "engine/objects/component.h"
#include "engine/objects/property.h"
#include "engine/services.h"
#include "state/game_config.h"

#include <QVariantList>

#include <set>
#include <string>
#include <vector>

namespace Crovask::App
{
class IPlayerPrefs;
}

namespace Crovask::Online
{
class IChatChannel;
struct ChatMember;

/// The text chat of an online room, on the room's set-up, in the game and on the results. It shows every line of the
/// room, this player's own too once the room has handed them back, with a notice when somebody comes, goes or asks
/// for a rematch, and keeps the chat for the next screen. Lines that come while it is closed are counted on its
/// button.
class ChatWindow : public Engine::Component
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ChatWindowBase)
    CROVASK_PROPERTY(bool, shown)
    /// A room is there to talk in.
    CROVASK_PROPERTY(bool, available)
    /// Each {notice, name, byMorvane, bySpectator, text}: plain text, all of it.
    CROVASK_PROPERTY(QVariantList, lines)
    /// Each {name, seat}; seat -1 for a member outside a game, -2 for a spectator.
    CROVASK_PROPERTY(QVariantList, players)
    /// Empty while nothing is unread.
    CROVASK_PROPERTY(QString, unreadText)

public:
    /// Shown in place of a count from a hundred on.
    static constexpr const char* HundredPlus = ":D";
    static constexpr std::size_t MaxShownLines = 400;

    using Component::Component;

    /// Talks in that room from now on. In a game the seats name Morvane's player and head the list of players, and
    /// the game takes the room's other items; elsewhere nothing does, so they are let go.
    void Init(IChatChannel* channel, std::vector<Core::PlayerConfig> seats = {}, bool gameTakesOthers = false);
    void Release();
    /// Who plays whom now; the list of players follows.
    void SetSeats(std::vector<Core::PlayerConfig> seats);
    /// The seats of the member of that ID read that his line is down, until it is back.
    void SetLineDown(const std::string& memberId, bool isDown);

    Q_INVOKABLE void Show();
    Q_INVOKABLE void Hide();
    Q_INVOKABLE void SendChat(const QString& typed);

    int Unread() const { return _unread; }

protected:
    void OnDestroyed() override { Release(); }

private:
    void Update(double deltaTime) override;
    void Notify();
    void ShowHistory();
    void FillPlayers();
    void OnMemberJoined(const ChatMember& member);
    void OnMemberLeft(const ChatMember& member);
    void OnRematchRequest(const std::string& memberId);

    Engine::Injected<ILocalisationService> _localisation;
    Engine::Injected<App::IPlayerPrefs> _playerPrefs;
    IChatChannel* _channel = nullptr;
    std::vector<Core::PlayerConfig> _seats;
    std::set<std::string> _linesDown;
    bool _gameTakesOthers = false;
    std::vector<std::string> _rematchVotes;
    std::vector<Subscription> _listening;
    int _unread = 0;
    std::size_t _shownLines = 0;
};
}
