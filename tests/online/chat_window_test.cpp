/*
 * Runs the chat window on a test screen against a channel that echoes: Send puts the message on
 * the queue the window reads, so a typed line makes the whole round from input through the queue
 * to the screen. Delivered items wait until a step lets the window take them, which is why a step
 * stands between each delivery and its check. The history is shared between windows and tests, so
 * the fixture clears it at both ends.
 */
#include "engine/selection/modal_scope.h"
#include "engine/selection/selection.h"
#include "online/chat/chat_channel.h"
#include "online/chat/chat_window.h"
#include "state/game_chat.h"
#include "support/app/test_application.h"
#include "support/screen/screen.h"

#include <gmock/gmock.h>

namespace Crovask::Tests
{
namespace
{
using namespace Online;
using Core::GameActions::NetChat;
using testing::ElementsAre;

/// A room whose other members are the test. What this player sends comes back as the room would hand it back.
class FakeChannel final : public IChatChannel
{
public:
    std::deque<Core::RoomChat>* Queue() override { return &queue; }
    std::vector<ChatMember> Members() const override { return members; }
    void Send(const std::string& message) override
    {
        // Kept apart from the queue, which the window empties, so a test can still see what went
        // out.
        sent.push_back(message);
        Deliver("me", message);
    }

    void Deliver(const std::string& sender, const std::string& message)
    {
        queue.push_back({std::make_shared<NetChat>(message, 0), sender});
    }

    std::deque<Core::RoomChat> queue;
    std::vector<ChatMember> members{{"me", "Ada"}, {"bram", "<b>Bram</b>"}};
    std::vector<std::string> sent;
};

class ChatScreen : public testing::Test
{
protected:
    ChatScreen()
    {
        AddAppServices(screen.Services());
        ChatTranscript::ClearChatHistory();
        window.Init(&channel);
        screen.Step();
    }
    ~ChatScreen() override { ChatTranscript::ClearChatHistory(); }

    Screen screen;
    FakeChannel channel;
    // Show needs a finished screen, and members are made in order of declaration, so this must
    // stay below it.
    ChatWindow& window = screen.Show<ChatWindow>("ChatWindow {}");
};

TEST_F(ChatScreen, AChatLineIsTypedSentAndShownAsTyped)
{
    window.Show();
    screen.Advance(0.3);
    screen.Click("chatInput");
    screen.Type("To <i>Whitby</i>!");
    screen.Press(Qt::Key_Return);
    screen.Step(2);
    EXPECT_THAT(channel.sent, ElementsAre("To <i>Whitby</i>!"));
    EXPECT_TRUE(screen.Shows("To <i>Whitby</i>!"));

    channel.Deliver("bram", "<color=red>Red</color>");
    screen.Step(2);
    EXPECT_TRUE(screen.Shows("<b>Bram</b>:"));
    EXPECT_TRUE(screen.Shows("<color=red>Red</color>"));
    screen.Screenshot("online_chat_1280x720");

    screen.Click("chatClose");
    screen.Advance(0.3);
    EXPECT_FALSE(window.shown());
}

TEST_F(ChatScreen, OverAGameItNamesTheSeatsAndLeavesTheGamesItemsToIt)
{
    // The overlay brings a chat window of its own. The fixture's lets go of the channel first, so
    // that the one queue has a single reader.
    window.Release();
    auto& overlay = screen.Show<QQuickItem>("GameChatOverlay { anchors.fill: parent }");
    auto* chat = overlay.findChild<ChatWindow*>();
    ASSERT_NE(chat, nullptr);
    // Every seat starts as a computer player called Edda; Morvane's is then replaced by a human
    // one whose OnlineID is that of the member bram.
    std::vector<Core::PlayerConfig> seats(Core::SeatCount, {.Type = Core::PlayerType::AI, .PlayerName = "Edda"});
    seats[Core::MorvaneSeat] = {.PlayerName = "<b>Bram</b>", .OnlineID = "bram"};
    chat->Init(&channel, seats, true);

    channel.queue.push_back({std::make_shared<Core::GameActions::RejectedSpeedyTelegraphActionNotification>(), "me"});
    channel.Deliver("bram", "Mine is the night");
    screen.Step(2);
    // The game's item stands in front, so Bram's line behind it has to wait too: two remain. Once
    // the item is popped, the next steps take the line.
    EXPECT_EQ(channel.queue.size(), 2U) << "the game takes its item first";
    channel.queue.pop_front();
    screen.Step(2);
    EXPECT_TRUE(channel.queue.empty());

    screen.Click("chatButton");
    screen.Advance(0.3);
    EXPECT_TRUE(screen.Shows("Edda (computer)"));
    EXPECT_TRUE(screen.Shows("<b>Bram</b>:"));
    EXPECT_TRUE(chat->lines().back().toMap()["byMorvane"].toBool());
    screen.Screenshot("online_game_chat_1280x720");
}

TEST_F(ChatScreen, ADialogThatOpensWhileItIsShownWaitsForItToClose)
{
    window.Show();
    screen.Advance(0.3);
    // The pause, say, which is drawn beneath the chat.
    auto& pause = screen.Show<Engine::ModalScope>("ModalScope { anchors.fill: parent; rank: 1 }");
    screen.Step(2);
    EXPECT_TRUE(window.shown());
    // The scope exists and is open already, but its turn as top modal is held back until the chat
    // has closed.
    EXPECT_NE(Engine::Selection::Current().TopModal(), &pause);

    // The keys go to the chat, which closes.
    screen.Press(Qt::Key_Escape);
    screen.Advance(0.3);
    EXPECT_FALSE(window.shown());
    EXPECT_EQ(Engine::Selection::Current().TopModal(), &pause);
}

TEST_F(ChatScreen, CountsWhatComesWhileItIsClosed)
{
    // This test has not yet shown the window, so every line counts as unread: 99 still appears as
    // a number, and the hundredth turns it into HundredPlus.
    for (int line = 0; line < 99; ++line)
        channel.Deliver("bram", "again");
    screen.Step();
    EXPECT_EQ(window.unreadText(), "99");
    channel.Deliver("bram", "and again");
    screen.Step();
    EXPECT_EQ(window.unreadText(), ChatWindow::HundredPlus);

    window.Show();
    // Checked without a step in between: Show itself must clear the count.
    EXPECT_EQ(window.unreadText(), "");
    EXPECT_EQ(window.Unread(), 0);
}
}
}
