/*
 * Moves a game's calendar, influence track and hunter ally, and checks what listeners and players
 * are told. Phase changes are tasks: Result() is enough where the listeners finish at once, and a
 * Scheduler steps them where one waits.
 */
#include "runtime/completion_source.h"
#include "state/bare_game.h"
#include "support/scripted_view.h"

#include <gtest/gtest.h>

namespace Crovask::Tests
{
namespace
{
TEST(Clock, DespairRisesAtTheDawnOfEachNewWeek)
{
    const BareGame game(ConfigWith({.RumourTokens = true}));
    std::vector<std::pair<int, int>> rises;
    // The listener notes the day as it stands when despair rises, so the test sees the order of
    // the two changes as well.
    const Subscription listening = GameState::OnDespairChanged.Subscribe([&](int despair) {
        rises.emplace_back(game->Turn.DayNum, despair);
        return Task<>::Completed();
    });

    while (game->Turn.DayNum < 30)
        game->Turn.IncrementPhase().Result();
    // New weeks begin on days 8, 15, 22 and 29. Despair stops at 3, yet the event is still raised
    // on day 29.
    EXPECT_EQ(rises, (std::vector<std::pair<int, int>>{{8, 1}, {15, 2}, {22, 3}, {29, 3}}));
    EXPECT_EQ(game->RumourTokenPoolCount, 5) << "the week at the top of the track earns a rumour too";
}

TEST(Clock, TheDayWaitsForWhoeverShowsTheDawn)
{
    const BareGame game;
    Scheduler scheduler;
    CompletionSource<> shown;
    // This task stays open until the test completes it, so the phase change is held up in the
    // middle.
    const Subscription listening = Turn::OnPhaseChanged.Subscribe([&](TimePhase) { return shown.Wait(); });
    game->Turn.Phase = TimePhase::Morvane;

    Task<> dawn = game->Turn.IncrementPhase();
    scheduler.Step();
    // The phase is already dawn while the day is still 1, as the number moves on only after the
    // listeners are done.
    EXPECT_TRUE(game->Turn.IsDawnPhase());
    EXPECT_EQ(game->Turn.DayNum, 1);

    shown.Complete();
    scheduler.RunToEnd(std::move(dawn));
    EXPECT_EQ(game->Turn.DayNum, 2);
}

TEST(Influence, StaysOnItsTrack)
{
    const BareGame game;
    game->IncreaseInfluence(11);
    // Influence is 11 by now, so simply adding this amount would overflow an int before any limit
    // could apply.
    game->IncreaseInfluence(std::numeric_limits<int>::max());
    EXPECT_EQ(game->Influence, GameConfig::MAX_INFLUENCE);
    game->DecreaseInfluence(20);
    EXPECT_EQ(game->Influence, 0);
}

TEST(Allies, ANewOneSendsTheOldOneToTheDiscards)
{
    const BareGame game;
    ScriptedView view;
    const EventCardRef first = game.Draw(game->EventCards, "Guide");
    const EventCardRef second = game.Draw(game->EventCards, "Guide");
    // The second ally starts among the discards, so adding it has to take it out again. Otherwise
    // the discards below would hold both cards.
    game->EventCards.DiscardToFront(second);

    game->AddHunterAlly(0, first, view).Result();
    game->AddHunterAlly(2, second, view).Result();
    EXPECT_EQ(game->HunterAlly, second);
    EXPECT_EQ(game->EventCards.Discard.ToVector(), std::vector{first});
    EXPECT_EQ(game->EventState.TrackedInPlayCards().size(), 1U);
    EXPECT_EQ(view.Notices, (Names{"ui_ally_new_hunter_description", "ui_ally_remove_hunter_description",
                                   "ui_ally_new_hunter_description"}));

    game->RemoveHunterAlly(view).Result();
    // Cards that lay in the deck at the start are now elsewhere, yet the hash is that of a new
    // game: a departed ally leaves no trace in it.
    EXPECT_EQ(game->GetHash(), BareGame()->GetHash());
}
}
}
