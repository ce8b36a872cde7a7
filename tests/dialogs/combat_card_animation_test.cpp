/*
 * Plays a card's picture on a one-second timeline to check that the callback given to Play runs at
 * the CombatCardCallback cue and holds the end back until it is done, and that a picture without
 * that cue logs this on loading and throws when awaited.
 */
#include "dialogs/combat/overlays/combat_card_animation.h"
#include "support/log_capture.h"
#include "support/screen/screen.h"

namespace Crovask::Tests
{
namespace
{
using Gameplay::CombatCardAnimationUI;

/// A card that takes longer to resolve than its picture to play.
Task<> ResolveSlowly(std::optional<Seconds>& resolvedAt, Seconds start)
{
    resolvedAt = Scheduler::Current().Now() - start;
    co_await Delay(Seconds{2});
}

/// A card's picture whose one timeline lasts a second and has these cues.
QString Picture(const QString& cues)
{
    return QStringLiteral(R"(CombatCardAnimationUI {
        director: timelines; motion: "Strike"
        Director { id: timelines; Timeline { name: "Strike"; duration: 1; %1 } }
    })")
        .arg(cues);
}

TEST(CombatCardAnimation, ResolvesItsCardAtTheCueAndEndsOnlyWhenTheCardIsDone)
{
    Screen screen;
    auto& picture = screen.Show<CombatCardAnimationUI>(Picture(R"(Cue { name: "CombatCardCallback"; at: 0.4 })"));
    std::optional<Seconds> resolvedAt;
    const Seconds start = Scheduler::Current().Now();
    Task<> playing = picture.Play([&] { return ResolveSlowly(resolvedAt, start); });

    screen.Advance(0.3);
    EXPECT_FALSE(resolvedAt || picture.HasLanded());
    screen.Advance(0.2);
    ASSERT_TRUE(resolvedAt);
    EXPECT_NEAR(resolvedAt->count(), 0.4, 0.05);
    screen.Advance(1);
    // The card began to resolve at 0.4 and takes 2 seconds, so it ends at about 2.4, while the
    // clock stands at 1.5 and the timeline ended at 1.
    EXPECT_FALSE(playing.IsDone()) << "the timeline is over, but the card is still being resolved";
    screen.Await(std::move(playing), Seconds{2});
}

TEST(CombatCardAnimation, WithoutACueForItsCardIsRefusedAsItLoadsAndNeverPlaysTheCardAway)
{
    Screen screen;
    for (const char* cues : {"", R"(Cue { name: "Impact"; at: 0.4 })"})
    {
        const LogCapture log;
        auto& picture = screen.Show<CombatCardAnimationUI>(Picture(cues));
        EXPECT_TRUE(log.Contains("no cue \"CombatCardCallback\"")) << cues;

        bool resolved = false;
        // The comma operator sets the flag before handing back a finished task, so the flag would
        // show if the callback had run at all.
        Task<> playing = picture.Play([&] { return resolved = true, Task<>::Completed(); });
        EXPECT_THROW(screen.Await(std::move(playing), Seconds{2}), std::exception);
        EXPECT_FALSE(resolved);
    }
}
}
}
