/*
 * Reads the command line and plays what it asks for: one machine's part in an online game, whole
 * online games, the lessons, or a run of games on successive seeds. Apart from a machine's part,
 * the results add up in one tally, which is printed as JSON and decides the exit code. An
 * exception that reaches `main` becomes a message on the error stream and the code for a refusal.
 */
#include "app/platform/application.h"
#include "content/game_content.h"
#include "content/tutorials/lesson.h"
#include "playtest/online_game.h"
#include "playtest/tally.h"
#include "playtest/tester.h"
#include "runtime/enum.h"
#include "sim/arguments.h"
#include "sim/commands.h"
#include "support/screen/offscreen_application.h"

#include <iostream>

namespace Crovask::Playtest
{
namespace
{
void PlayGame(const Options& options, int seed, const GameContent& content, Tally& tally,
              const Tutorials::TutorialAsset* lesson = nullptr)
{
    // Said first, so that even a crash has its seed.
    std::cout << "Playing " << options.ToRepeat(seed) << (lesson ? " the lesson " + lesson->Name : "") << std::endl;
    Journal journal(options, seed);
    Tester tester(options, seed, journal);
    const std::optional<Sim::Outcome> played =
        lesson ? tester.PlayLesson(lesson->Name, static_cast<int>(lesson->Group)) : tester.Play();
    // Comes before the last `Print`, so that faults found in the outcome are printed as well.
    if (played)
        ReportOutcome(content, *played, journal);
    journal.Print(nullptr, played ? &played->Record : nullptr);

    ++tally.Games;
    tally.Finished += played && played->IsFinished();
    // Adds one for the game, not one for each fault: three errors in a game raise `Errors` by 1.
    tally.Stuck += journal.Count(Fault::Stuck) > 0;
    tally.Leaks += journal.Count(Fault::Leak) > 0;
    tally.Errors += journal.Count(Fault::Error) > 0;
    tally.ReplayMismatches += journal.Count(Fault::ReplayMismatch) > 0;
}

Sim::ExitCode Run(std::vector<std::string> words)
{
    const std::optional<Options> options = Options::Read(std::move(words));
    if (!options)
    {
        std::cout << Options::Help();
        return Sim::ExitCode::AllIsWell;
    }

    const Tests::OffscreenApplication qt;
    const GameContent content(App::Application::Current().AssetFolder / "rules");
    Tally tally;
    // Must be tested before `Online`, since a machine is started with both `--member` and
    // `--online`.
    if (options->AsMember)
        PlayAsMember(*options, content);
    else if (options->Online)
        PlayOnlineGames(*options, content, tally);
    else if (options->Tutorial)
    {
        for (const Tutorials::TutorialAsset& lesson :
             Tutorials::ReadLessons(App::Application::Current().AssetFolder / "tutorials"))
            PlayGame(*options, options->Seed, content, tally, &lesson);
    }
    else
    {
        // With seed 40 and three games the seeds are 40, 41 and 42, so any one game can be
        // repeated alone.
        for (int game = 0; game < options->Games; ++game)
            PlayGame(*options, options->Seed + game, content, tally);
    }
    // A machine of an online game leaves its report to the playtest that started it.
    if (options->AsMember)
        return Sim::ExitCode::AllIsWell;
    std::cout << tally.ToJson() << std::endl;
    return tally.AllIsWell() ? Sim::ExitCode::AllIsWell : Sim::ExitCode::FoundFault;
}
}
}

int main(int argc, char** argv)
{
    try
    {
        return static_cast<int>(Crovask::Playtest::Run({argv + 1, argv + argc}));
    }
    catch (const std::exception& failure)
    {
        std::cerr << "crovask-playtest: " << failure.what() << "\nTry --help.\n";
        return static_cast<int>(Crovask::Sim::ExitCode::Refused);
    }
}
