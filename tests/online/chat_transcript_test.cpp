/*
 * Feeds ChatTranscript by hand, without a network: Say and Mark put items on a queue as a room
 * would, Take hands that queue to TakeLines with the members and seats, and Lines reads the
 * history that results. The history is shared by the whole process and outlives a test, so the
 * fixture clears it before and after each one. The queue keeps whatever a Take leaves behind, and
 * the next Take finds it there.
 */
#include "online/chat/chat_transcript.h"
#include "state/game_chat.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace Crovask::Tests
{
namespace
{
using namespace Online;
using Core::GameActions::NetChat;
using Core::GameActions::RejectedSpeedyTelegraphActionNotification;

class Chat : public testing::Test
{
protected:
    Chat() { ChatTranscript::ClearChatHistory(); }
    ~Chat() override { ChatTranscript::ClearChatHistory(); }

    void Say(const std::string& senderId, std::string text, int index = 0)
    {
        queue.push_back({std::make_shared<NetChat>(std::move(text), index), senderId});
    }
    void Mark() { queue.push_back({std::make_shared<RejectedSpeedyTelegraphActionNotification>(), "ada", true}); }

    int Take(bool filtered = true, bool gameTakesOthers = false, std::span<const Core::PlayerConfig> seats = {})
    {
        return ChatTranscript::TakeLines(queue, members, {seats}, filtered, gameTakesOthers);
    }
    const std::vector<ChatLine>& Lines() const { return ChatTranscript::History(); }

    std::deque<Core::RoomChat> queue;
    std::vector<ChatMember> members{{"ada", "Ada <b>Bold</b>"}, {"bram", "Bram", true}};
};

TEST_F(Chat, ShowsWhatWasTypedAsTypedButCensored)
{
    Say("ada", "<color=red>fuck</color> & <b>");
    Take();
    ASSERT_EQ(Lines().size(), 1U);
    EXPECT_EQ(Lines()[0].Name, "Ada <b>Bold</b>");
    EXPECT_EQ(Lines()[0].Text, "<color=red>****</color> & <b>");

    // Off, the words stay; the markup shows as typed either way.
    Say("bram", "<i>fuck</i>");
    Take(false);
    EXPECT_EQ(Lines()[1].Text, "<i>fuck</i>");
    EXPECT_TRUE(Lines()[1].BySpectator);
}

TEST_F(Chat, CutsALongLineBeforeCensoringIt)
{
    // The emoji is two UTF-16 units and its first falls on the last place allowed, so a plain cut
    // at MaxLineLength would halve it. The half is dropped as well, which leaves one unit less
    // than the limit.
    const QString sent = QString("a").repeated(ChatTranscript::MaxLineLength - 1) + "😀fuck";
    Say("ada", sent.toStdString());
    Take();
    EXPECT_EQ(Lines()[0].Text, QString("a").repeated(ChatTranscript::MaxLineLength - 1));

    EXPECT_EQ(ChatTranscript::PrepareOutgoing(sent)->size(), ChatTranscript::MaxLineLength - 1);
    EXPECT_EQ(ChatTranscript::PrepareOutgoing("   "), std::nullopt);
    EXPECT_EQ(ChatTranscript::PrepareOutgoing(QString("x") + QChar(0xD83D)), "x");
}

TEST_F(Chat, CreditsALineToWhomTheRoomSaysSentItAndDropsOneFromNobodyListed)
{
    LogCapture log;
    // The index in the line is the sender's own claim; the room's stamp decides.
    Say("bram", "It was Ada", 0);
    Say("gone", "Nobody hears me", 1);
    Say("ada", "Here", 7);
    // Three lines were said, but "gone" has no entry in members, which leaves two.
    EXPECT_EQ(Take(), 2);
    ASSERT_EQ(Lines().size(), 2U);
    EXPECT_EQ(Lines()[0].Name, "Bram");
    EXPECT_EQ(Lines()[1].Name, "Ada <b>Bold</b>");
    EXPECT_TRUE(log.Contains("not in the room"));
}

TEST_F(Chat, LeavesTheGamesItemsToTheGameAndDiscardsThemWhereNoGameIs)
{
    Say("ada", "one");
    Mark();
    Say("ada", "two");
    // Taking stops at the game's item: "one" goes, while the item and "two" behind it stay, so
    // neither overtakes the other.
    EXPECT_EQ(Take(true, true), 1);
    EXPECT_EQ(queue.size(), 2U);

    EXPECT_EQ(Take(true, false), 1);
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(Lines().back().Text, "two");
}

TEST_F(Chat, NamesMorvanesPlayerInHisColour)
{
    std::vector<Core::PlayerConfig> seats(Core::SeatCount);
    // The seat is matched by OnlineID against the sender stamped on the line, not by the player's
    // name.
    seats[Core::MorvaneSeat].OnlineID = "bram";
    Say("bram", "Good evening");
    Say("ada", "Hello");
    Take(true, false, seats);
    EXPECT_TRUE(Lines()[0].ByMorvane);
    EXPECT_FALSE(Lines()[1].ByMorvane);
}
}
}
