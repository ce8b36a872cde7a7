#pragma once

#include "controller/remote/game_room.h"
#include "state/game_config.h"

#include <QString>

#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Crovask
{
class ILocalisationService;
}

namespace Crovask::Online
{
/// A member of the room as the chat names him.
struct ChatMember
{
    std::string Id;
    std::string Name;
    bool IsSpectator = false;
};

/// One line of the chat. Every part is plain text: whatever a player typed, or chose as his name, shows as typed.
struct ChatLine
{
    enum class Kind
    {
        Said,
        /// Someone came, went or asked for a rematch.
        Notice,
    };

    Kind LineKind = Kind::Said;
    QString Name;
    /// The speaker plays Morvane, and is named in his colour.
    bool ByMorvane = false;
    bool BySpectator = false;
    QString Text;
};

/// The chat of a room: what is sent, and what is taken from the room's queue and shown. Its history outlives the
/// screens, so the room's chat follows the players from the set-up into the game and on to the results.
class ChatTranscript
{
public:
    /// Longer lines are cut, on both sides, before anything else is done with them.
    static constexpr qsizetype MaxLineLength = 200;

    static std::vector<ChatLine>& History();
    static void ClearChatHistory() { History().clear(); }

    /// What the typed text sends, cut to length and without broken characters; nothing when nothing is left.
    static std::optional<std::string> PrepareOutgoing(const QString& typed);
    /// A received line as it is shown: cut to length, then censored when the filter is on.
    static QString PrepareIncoming(const std::string& message, bool filtered);

    struct Seats
    {
        /// The game's seats, or none outside a game.
        std::span<const Core::PlayerConfig> Players;
    };

    /// Takes the lines at the front of the room's chat queue and adds them to the history, until the front holds an
    /// item of the game's (a marked location, a refused action). With `gameTakesOthers` false no game is there to take
    /// those, so they are discarded and the lines behind them still come through. A line is credited to the member
    /// that the room says sent it; one from somebody who is no longer listed is dropped, and logged.
    static int TakeLines(std::deque<Core::RoomChat>& queue, std::span<const ChatMember> members, Seats seats,
                         bool filtered, bool gameTakesOthers);

    static void AddNotice(const ILocalisationService& texts, const std::string& key, const std::string& name);
};
}
