#pragma once

#include "game_screen/notifications/notification_service.h"
#include "local_player/core/hot_seat.h"
#include "local_player/core/player_context.h"
#include "local_player/scene/game_view.h"
#include "local_player/tutorial/lesson_library.h"
#include "support/screen_game.h"
#include "ui_toolkit/audio/audio_service.h"

#include <optional>

namespace Crovask::Tests
{
inline void AddGameViewServices(Screen& screen)
{
    AddGameServices(screen);
    Engine::Services& services = screen.Services();
    services.Make<Gameplay::NotificationService>(services.Get<ILocalisationService>());
    services.Make<UI::NullAudioService, UI::IAudioService>(services.Get<App::CoroutineRunner>());
    if (!services.Find<Tutorials::LessonLibrary>())
        services.Make<Tutorials::LessonLibrary>(AssetFolder());
}

/// The real game screen on an arranged game of the shipped content. Arrange through `Game`, call `Open`, and from then
/// on play through `Screen`. All human seats are one person's until `SeatPeople` says otherwise.
class GameTable
{
public:
    explicit GameTable(ScenarioOptions options = {}) : Game(Hosted(std::move(options))) { SeatPeople({}); }

    ~GameTable()
    {
        Game.Runner().Stop();
        if (_view)
            Engine::Destroy(_view);
        Screen.Step();
    }

    /// Who sits in each seat: equal numbers are one person.
    GameTable& SeatPeople(std::array<int, SeatCount> people)
    {
        for (Player& player : Game.State().Players)
            player.Config.LocalGamePlayerID = people[player.Seat];
        return *this;
    }

    GameTable& WithoutConfirmations()
    {
        Screen.Services().Get<App::IPlayerPrefs>().SetBool("ConfirmActions", false);
        return *this;
    }

    /// Mounts the view as a resumed save does, and waits until the screen is at rest.
    GameTable& Open()
    {
        _view = &Screen.Show<Gameplay::GameView>("GameView {}");
        const auto mount = [this] { return Game.Controller().SetDelegate(_view->Delegate()); };
        if (Game.Controller().Road().IsBetweenTurns())
            Game.Runner().Interject(mount);
        else
            Context().Run(mount);
        return Wait();
    }

    /// Starts a step of the rules between two turns, such as a combat or one prompt, and lets its first dialog open.
    GameTable& Run(std::function<Task<>(GameState&, GameController&)> step)
    {
        Game.Runner().Interject([this, step] { return step(Game.State(), Game.Controller()); });
        return Wait();
    }

    /// Clicks, and lets the animations that follow play out.
    GameTable& Click(const Target& target)
    {
        Screen.Click(target);
        return Wait();
    }

    GameTable& Wait(double seconds = 1.5)
    {
        Screen.Advance(seconds);
        if (const std::exception_ptr failure = Game.Runner().Failure())
            std::rethrow_exception(failure);
        return *this;
    }

    Gameplay::GameView& View() const { return *_view; }
    Gameplay::PlayerContext& Context() const { return _view->Context(); }
    int Holder() const { return Context().Seat().PassedToPlayerIdx(); }
    int Viewed() const { return Context().Seat().PlayerIdx(); }

    Tests::Screen Screen;
    Scenario Game;

private:
    ScenarioOptions Hosted(ScenarioOptions options)
    {
        AddGameViewServices(Screen);
        options.Content = AssetFolder() / "rules";
        options.HostFrame = [this] { Screen.Step(); };
        return options;
    }

    Gameplay::GameView* _view = nullptr;
};
}
