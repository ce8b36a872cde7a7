#pragma once

#include "ai/chance.h"
#include "content/game_content.h"
#include "controller/game_controller_runner.h"
#include "controller/null_ui_delegate.h"
#include "runtime/scheduler.h"
#include "support/test_content.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Crovask::Tests
{
/// The content of a folder, read once for the whole test program. An empty path is the test content.
const GameContent& ContentIn(const std::filesystem::path& folder);

/// A runner with what it needs around it: a scheduler, the computer's chance and a host that takes notes.
class TestGame final : private Core::IGameHost
{
    // The runner is built on these, and is destroyed before them.
    std::function<void()> _hostFrame;
    std::unique_ptr<Scheduler> _scheduler;
    Core::AI::SeededChance _chance;

public:
    /// With `hostFrame`, the game runs on the current scheduler, which that function steps.
    explicit TestGame(const GameContent& content = TestContent(),
                      Core::IUIDelegate& view = Core::NullUIDelegate::Instance(), Core::GameServices services = {},
                      int chanceSeed = 1, std::function<void()> hostFrame = {});

    /// One frame. It throws the game's failure.
    void Step();
    /// Steps until the condition holds or the game stops running. A game that goes on for ever fails.
    void StepUntil(const std::function<bool()>& condition);
    void StepToEnd();
    void ThrowIfFailed() const;

    std::optional<Core::GameEvents::ExitMode> LeftBy;
    std::optional<std::filesystem::path> Reloaded;
    std::string FailureReport;
    Core::GameControllerRunner Runner;

private:
    Core::GameServices Complete(Core::GameServices services);
    void LeaveGame(Core::GameEvents::ExitMode mode) override { LeftBy = mode; }
    void ReloadGame(const std::filesystem::path& file) override { Reloaded = file; }
    void ReportFailure(const std::string& message) override { FailureReport = message; }
};
}
