/*
 * Keeps a game and its surroundings together for a test and steps it frame by frame. Each step
 * ends by throwing whatever failure the runner holds, so a broken game ends the test where it
 * happened.
 */
#include "support/test_game.h"

#include <map>

namespace Crovask::Tests
{
const GameContent& ContentIn(const std::filesystem::path& folder)
{
    // Map entries stay where they are when others are added, so references handed out earlier
    // remain valid.
    static std::map<std::filesystem::path, GameContent> loaded;
    return folder.empty() ? TestContent() : loaded.try_emplace(folder, folder).first->second;
}

TestGame::TestGame(const GameContent& content, Core::IUIDelegate& view, Core::GameServices services, int chanceSeed,
                   std::function<void()> hostFrame)
    : _hostFrame(std::move(hostFrame)),
      _scheduler(_hostFrame ? nullptr : std::make_unique<Scheduler>()),
      _chance(chanceSeed),
      Runner(content.Setup(), view, Complete(std::move(services)))
{}

Core::GameServices TestGame::Complete(Core::GameServices services)
{
    services.Chance = &_chance;
    services.Host = this;
    return services;
}

void TestGame::Step()
{
    if (_hostFrame)
        _hostFrame();
    else
        _scheduler->Step();
    ThrowIfFailed();
}

void TestGame::StepUntil(const std::function<bool()>& condition)
{
    constexpr int frameLimit = 50'000;
    // Without this, a game that had already failed and stopped would skip the loop and look
    // finished.
    ThrowIfFailed();
    for (int frame = 0; Runner.IsRunning() && !condition(); ++frame)
    {
        const Core::GameActionLog& log = Runner.PersistentState().ActionLog;
        if (frame == frameLimit)
            Fail("The game does not get there; it stands after {} of {} entries", log.LogPosition(), log.Size());
        Step();
    }
}

void TestGame::StepToEnd()
{
    StepUntil([] { return false; });
}

void TestGame::ThrowIfFailed() const
{
    if (Runner.Failure())
        std::rethrow_exception(Runner.Failure());
}
}
