/*
 * Covers the random source of the computer players and the lines that their characters speak. Chat
 * lines are chosen with the same SeededChance that is tested first, and the last test plays a real
 * computer turn to hear when a character speaks.
 */
#include "ai/chance.h"
#include "ai/chat/ai_events.h"
#include "ai/chat/messages.h"
#include "computer_game.h"

namespace Crovask::Tests
{
// Games of a batch have neighbouring seeds, and a lair hangs on the lowest bit of one read, a rumour on its sign.
TEST(Chance, IsWellMixedFromTheFirstReadOfNeighbouringSeeds)
{
    int odd = 0;
    int negative = 0;
    for (std::uint64_t seed = 0; seed < 1000; ++seed)
    {
        // A new generator for each seed, of which only the first number is used, because that is
        // where neighbouring seeds would resemble each other most.
        const std::uint32_t first = SeededChance(seed).Next();
        odd += static_cast<int>(first & 1);
        negative += static_cast<int>(first >> 31);
    }
    // For 1000 fair bits the standard deviation is about 16, so 60 leaves nearly four of them on
    // either side. The seeds are fixed, so the result does not vary between runs.
    EXPECT_NEAR(odd, 500, 60);
    EXPECT_NEAR(negative, 500, 60);
}

TEST(Chance, CoversItsRangeAndRefusesAnEmptyList)
{
    SeededChance chance(1);
    // The upper bound is not part of the range: -1 to 2 gives -1, 0 and 1. An empty range, such as
    // 4 to 4, gives its lower bound, whereas an empty list throws.
    EXPECT_THAT(ComputerGame::Outcomes([&] { return chance.Range(-1, 2); }), ElementsAre(-1, 0, 1));
    EXPECT_EQ(chance.Range(4, 4), 4);
    EXPECT_ANY_THROW(chance.Pick(std::vector<int>{}));
}

TEST(Chat, ALineIsPickedAmongThoseOfItsContext)
{
    const auto lines = Authored<Chat::CharacterMessageRepository>(R"({ "MessageRepositories": {
        "general": { "Messages": [ { "LocalisationKey": "a" }, { "LocalisationKey": "b" } ] },
        "action-move": { "Messages": [ { "LocalisationKey": "c", "TimeoutInSeconds": 4 } ] },
        "general-day": { "Messages": [] } } })");
    SeededChance chance(1);

    EXPECT_THAT(ComputerGame::Outcomes([&] { return lines.GetMessageForContext("general", chance)->LocalisationKey; }),
                ElementsAre("a", "b"));
    // The lines of this context name no timeout and get 2.5 seconds.
    EXPECT_EQ(lines.GetMessageForContext("general", chance)->TimeoutInSeconds, 2.5F);
    EXPECT_EQ(lines.GetMessageForContext("action-move", chance)->TimeoutInSeconds, 4.0F);
    // A context without lines and one that is not in the data both give null, so a caller has to
    // expect it.
    EXPECT_EQ(lines.GetMessageForContext("general-day", chance), nullptr);
    EXPECT_EQ(lines.GetMessageForContext("general-night", chance), nullptr);
}

TEST(Chat, ACharacterSpeaksAsHisTurnBeginsAndAsHeMoves)
{
    Scenario game({.Phase = TimePhase::Morvane, .Computer = {MorvaneSeat}});
    std::vector<std::string> heard;
    // The callback writes to heard by reference. As heard is declared first, it outlives the
    // subscription.
    const Subscription listening = AIEvents::Chat.Subscribe([&](const Player& speaker, std::string_view context) {
        heard.push_back(fmt::format("{} {}", speaker.Seat, context));
    });

    game.PlayComputerAction();

    EXPECT_THAT(heard, ElementsAre("4 general", "4 action-move"));
    EXPECT_TRUE(AIEvents::WaitForChatComplete().IsDone());
}
}
