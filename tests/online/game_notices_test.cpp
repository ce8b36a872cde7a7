#include "engine/objects/objects.h"
#include "local_player/scene/game_launcher.h"
#include "local_player/scene/game_scene.h"
#include "online/chat/chat_transcript.h"
#include "online/chat/game_room_chat.h"
#include "online/core/notification_bar.h"
#include "online/core/relay_net_service.h"
#include "online/core/relay_room.h"
#include "support/game_table.h"
#include "support/log_capture.h"
#include "support/server_process.h"
#include "support/test_folders.h"

#include <gmock/gmock.h>

namespace Crovask::Tests
{
namespace
{
using namespace Online;

class OnlineLaunch final : public Gameplay::IGameLauncher
{
public:
    Gameplay::GameLaunch TakeGame() override { return std::move(Next); }
    void LeaveGame(Core::GameEvents::ExitMode mode) override { LeftBy = mode; }
    void ReloadGame(const std::filesystem::path&) override {}
    void StartLesson(const std::string&) override {}

    Gameplay::GameLaunch Next;
    std::optional<Core::GameEvents::ExitMode> LeftBy;
};

TEST(OnlineGameScreen, TheBarOverTheGameSaysTheLineIsBeingWonBackAndGoesOnceItIs)
{
    TempFolder serverData;
    ServerProcess server(serverData.Path());
    Screen screen;
    AddGameViewServices(screen);
    Engine::Services& services = screen.Services();
    auto& online = services.Make<CvkRelayNetService, INetService>([&] { return server.Address(); });
    services.Make<GameRoomChat, Gameplay::IRoomChat>(online);
    OnlineLaunch launcher;
    services.Provide<Gameplay::IGameLauncher>(launcher);
    online.Initialize();
    const Subscription ticking = screen.Stage().Ticked.Subscribe([&] { online.Tick(); });
    ChatTranscript::ClearChatHistory();

    // A room of one whose game has begun: the relay keeps his seat for a while when his line breaks.
    online.Connect("Ines", online.OnlineVersion());
    screen.RunUntil([&] { return online.Status() == OnlineStatus::Online; });
    online.CreateOrJoinPublicRoom("Night_Watch");
    screen.RunUntil([&] { return online.Room() != nullptr; });
    online.Room()->StartGame();

    Core::GameConfig config;
    config.Seed = 5;
    config.GameType = Core::GameConfig::eGameType::Network;
    for (int seat = 0; seat < Core::SeatCount; ++seat)
        config.Players[seat] = {.Type = Core::PlayerType::AI, .PlayerName = "Computer"};
    config.Players[Core::MorvaneSeat] = {
        .Type = Core::PlayerType::Human, .PlayerName = "Ines", .IsLoggedInPlayer = true, .OnlineID = online.UserId()};
    launcher.Next = {config, {.Room = &online.GameRoom()}};
    screen.Load(Gameplay::GameScene::SceneName);

    const auto bar = [&]() -> NotificationBar* {
        const std::vector<NotificationBar*> found = Engine::FindAllBelow<NotificationBar>(&screen.Stage().Root());
        return found.empty() ? nullptr : found.front();
    };
    screen.RunUntil([&] { return bar() && bar()->Monitor(); });
    EXPECT_FALSE(bar()->IsShowing());

    online.Client().Abort();
    screen.RunUntil([&] { return bar()->message().contains("Reconnecting") && bar()->alpha() >= 1; });
    EXPECT_FALSE(bar()->closeVisible()) << "it goes by itself";
    screen.Screenshot("online_game_reconnecting");
    screen.RunUntil([&] { return online.Client().InRoom() && !bar()->IsShowing() && bar()->alpha() <= 0; });
    EXPECT_EQ(online.Room()->CurrentState().Name, "Night_Watch") << "back in the same room";
    EXPECT_FALSE(launcher.LeftBy) << "the game goes on";
    EXPECT_THAT(screen.ClippedTexts(), testing::IsEmpty());
    screen.Screenshot("online_game_reconnected");
    ChatTranscript::ClearChatHistory();
}
}
}
