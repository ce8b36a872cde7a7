/*
 * Prepares chat text for sending and for showing, and moves received lines from the room's queue
 * into one history shared by the whole process. Both directions drop broken surrogates first and
 * cut the length after that. TakeLines works from the front of the queue, credits each line to a
 * listed member and reports how many it added; notices go straight into the same history.
 */
#include "online/chat/chat_transcript.h"

#include "engine/text.h"
#include "online/chat/chat_filter.h"
#include "runtime/log.h"
#include "state/game_chat.h"
#include "state/localisation.h"

namespace Crovask::Online
{
namespace
{
// Cuts between characters, never inside one.
QString Bounded(QString text)
{
    if (text.size() <= ChatTranscript::MaxLineLength)
        return text;
    // When unit 199 opens a surrogate pair, its other half would be cut off at 200, so the text
    // ends at 199 units instead.
    qsizetype end = ChatTranscript::MaxLineLength;
    if (text[end - 1].isHighSurrogate())
        --end;
    text.truncate(end);
    return text;
}

// A half of a character that has lost its other half, as some keyboards and pastes leave them.
QString WithoutBrokenCharacters(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
    {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        {
            kept += c;
            kept += text[++i];
        }
        else if (!c.isSurrogate())
            kept += c;
    }
    return kept;
}
}

std::vector<ChatLine>& ChatTranscript::History()
{
    static std::vector<ChatLine> history;
    return history;
}

std::optional<std::string> ChatTranscript::PrepareOutgoing(const QString& typed)
{
    // Text made up of spaces or lone surrogates comes out empty here, and so is not sent.
    const QString text = Bounded(WithoutBrokenCharacters(typed.trimmed()));
    if (text.isEmpty())
        return std::nullopt;
    return text.toStdString();
}

QString ChatTranscript::PrepareIncoming(const std::string& message, bool filtered)
{
    // Cutting before censoring bounds what the filter has to search; masking keeps the length, so
    // no second cut is needed.
    const QString text = Bounded(WithoutBrokenCharacters(Engine::ToQString(message)));
    return filtered ? ChatFilter::CensorText(text) : text;
}

int ChatTranscript::TakeLines(std::deque<Core::RoomChat>& queue, std::span<const ChatMember> members, Seats seats,
                              bool filtered, bool gameTakesOthers)
{
    int added = 0;
    while (!queue.empty())
    {
        // A copy, because `line` points into what the item holds and is still read after the item
        // has left the queue.
        const Core::RoomChat item = queue.front();
        const auto* line = dynamic_cast<const Core::GameActions::NetChat*>(item.Chat.get());
        // Stops before the pop, so the game still finds its item at the front.
        if (!line && gameTakesOthers)
            break;
        queue.pop_front();
        if (!line)
            continue;

        const auto member = std::ranges::find(members, item.SenderId, &ChatMember::Id);
        if (member == members.end())
        {
            Log::Warning("A chat line from {}, who is not in the room, is dropped", item.SenderId);
            continue;
        }
        // The size is checked first, since outside a game there are no seats to index.
        const bool byMorvane = seats.Players.size() > static_cast<size_t>(Core::MorvaneSeat) &&
                               seats.Players[Core::MorvaneSeat].OnlineID == member->Id;
        History().push_back({.LineKind = ChatLine::Kind::Said,
                             .Name = Bounded(Engine::ToQString(member->Name)),
                             .ByMorvane = byMorvane,
                             .BySpectator = member->IsSpectator,
                             .Text = PrepareIncoming(line->Message, filtered)});
        ++added;
    }
    return added;
}

void ChatTranscript::AddNotice(const ILocalisationService& texts, const std::string& key, const std::string& name)
{
    History().push_back(
        {.LineKind = ChatLine::Kind::Notice, .Text = Engine::ToQString(texts.GetText(key, {{"{n}", name}}))});
}
}
