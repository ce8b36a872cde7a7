/*
 * Checks that saved games keep their stored form, that damaged ones are refused with a useful
 * message, and that a log cut at any playable entry can be carried on. The helpers build a record
 * by playing a Scenario, then change its entries or its JSON text. ComplaintAbout loads such a
 * text and returns the failure as a string, while ExpectResumesAtEveryCut replays part of a log
 * and feeds in the following entries live. Each record is taken from a finished piece of play
 * before a second game is started from it.
 */
#include "actions/actions.h"
#include "state/log_markers.h"
#include "support/memory_saves.h"
#include "support/scenario.h"
#include "support/test_game.h"

#include <gmock/gmock.h>

#include <random>
#include <regex>

namespace Crovask::Tests
{
namespace
{
using testing::HasSubstr;
using Entries = std::vector<GameActionLog::ActionLogEntry>;

// Five placements take UIDs 0 to 4, the supply action is 5 and the pass is 6. Tests below rely on
// these positions, for example when they set the hashes of entries 5 and 6.
PersistentGameState ShortGame(int saveVersion = PersistentGameState::CurrentSaveVersion)
{
    Scenario game({.SaveVersion = saveVersion});
    return game.Play(SupplyAction{0, game.Node("Port")}).Play(PassAction{1}).Record();
}

// The record is taken by value, so the caller's copy keeps its log. The entries go in as given,
// with their hashes, and are not checked or played.
PersistentGameState WithEntries(PersistentGameState record, Entries entries)
{
    PostmortemActionLog log;
    log.SetActions(std::move(entries));
    record.ActionLog = log;
    return record;
}

// The fold enqueues the actions from left to right without playing them, so the log can hold moves
// that the rules would refuse.
template <typename... Actions>
std::string ShortGameFollowedBy(Actions... actions)
{
    PersistentGameState record = ShortGame();
    (record.ActionLog.Enqueue(std::make_shared<Actions>(actions)), ...);
    return record.ToJson();
}

// Only the first match is changed. A pattern that matches nothing returns the text unaltered, so a
// caller must be able to notice that its change did not happen.
std::string Replaced(const std::string& text, const char* pattern, const std::string& replacement)
{
    return std::regex_replace(text, std::regex(pattern), replacement, std::regex_constants::format_first_only);
}

/// What a player is told when the save does not load; empty when it does. A save that does not load stays as it was.
std::string ComplaintAbout(const std::string& save)
{
    const std::string resumed = "slot#resumed";
    MemorySaves saves;
    saves.Files[resumed] = save;
    std::string complaint;
    {
        // The game lives in its own block so that it is destroyed before the files are compared;
        // anything written during teardown would show up too.
        TestGame game(TestContent(), NullUIDelegate::Instance(), saves.InSlot());
        try
        {
            // Parsing stands inside the try as well, so broken text and a log that fails during
            // replay are reported the same way.
            game.Runner.Run(PersistentGameState::FromJson(save), {.ResumedSave = resumed});
            game.StepUntil([&] { return !game.Runner.IsReplaying(); });
        }
        catch (const std::exception& fault)
        {
            // The runner's own report is preferred; the exception text serves for failures that
            // left none, such as those raised while parsing.
            complaint = game.FailureReport.empty() ? fault.what() : game.FailureReport;
        }
    }
    // The files are compared only after a failure, since a save that loads is replaced by its
    // autosave.
    if (!complaint.empty())
        EXPECT_THAT(saves.Files, testing::ElementsAre(testing::Pair(resumed, save))) << complaint;
    return complaint;
}

// The log is cut to its last entry with the made-up hash 7, which keeps the expected text short.
// White space is stripped first, so the pattern fixes names, values and order but not the layout.
// The thumbnail bytes 1, 2, 3 appear as Base64, AQID.
TEST(SavedGame, HasItsMembersInTheStoredOrder)
{
    PersistentGameState record = ShortGame();
    record = WithEntries(record, {{7, record.ActionLog.Actions().back().Action}});
    record.Thumbnail = {1, 2, 3};
    const std::string text = std::regex_replace(record.ToJson(), std::regex(R"(\s)"), "");

    EXPECT_THAT(text,
                testing::MatchesRegex(
                    R"(\{"\$type":"Crovask\.Core\.PersistentGameState,[^"]+","Config":\{.*\},)"
                    R"("ActionLog":\{"\$type":"Crovask\.Core\.GameActionLog,[^"]+","_actions":\{"\$type":"[^"]+",)"
                    R"("\$values":\[\{"\$type":"Crovask\.Core\.GameActionLog\+ActionLogEntry,[^"]+",)"
                    R"("ResultingHash":7,"Action":\{"\$type":"Crovask\.Core\.GameActions\.PassAction,[^"]+",)"
                    R"("UID":6,"PlayerIdx":1\}\}\]\},"Size":1\},)"
                    R"("MorvaneMarkerNodeIds":\{"\$type":"[^"]+","\$values":\[0,0,0,0\]\},)"
                    R"("BuildVersion":0,"SaveVersion":30,"Thumbnail":"AQID"\})"));
    // The stored Size is not believed: with 99 in the text the record is written back with the
    // real number of entries.
    EXPECT_EQ(PersistentGameState::FromJson(Replaced(record.ToJson(), R"("Size": 1)", R"("Size": 99)")).ToJson(),
              record.ToJson());
}

// Version 30 checks hashes by default and version 29 only under CheckEveryVersion. A stored 0
// counts as no hash, so it is filled in rather than reported. Overwrite replaces a wrong value
// without reporting it.
TEST(SavedGame, AWrongHashIsNotedOrRewrittenButNeverStopsTheGame)
{
    struct Case
    {
        int SaveVersion;
        HashLoadMode Mode;
        std::uint32_t Stored;
        bool Mismatch;
    };
    for (const Case test : {Case{30, HashLoadMode::Check, 1, true}, Case{30, HashLoadMode::Check, 0, false},
                            Case{29, HashLoadMode::Check, 1, false}, Case{29, HashLoadMode::CheckEveryVersion, 1, true},
                            Case{30, HashLoadMode::Overwrite, 1, false}})
    {
        PersistentGameState record = ShortGame(test.SaveVersion);
        // The right value has to be read before the next two lines overwrite it.
        const std::uint32_t right = record.ActionLog.GetHash(5);
        record.ActionLog.SetHash(5, test.Stored);
        record.ActionLog.SetHash(6, test.Stored);

        TestGame game;
        game.Runner.Run(record, {.HashMode = test.Mode});
        game.StepUntil([&] { return !game.Runner.IsReplaying(); });
        EXPECT_TRUE(game.Runner.IsRunning());
        // Entries 5 and 6 both hold the altered value, and the earlier one is expected to be
        // named.
        EXPECT_EQ(game.Runner.Controller().Pipeline().FirstHashMismatch(),
                  test.Mismatch ? std::optional(5) : std::nullopt);
        // A reported mismatch leaves the stored hash as it was; in the other cases the replay has
        // put the right one there.
        EXPECT_EQ(game.Runner.PersistentState().ActionLog.GetHash(5), test.Mismatch ? test.Stored : right);
    }
}

// The marker is accepted after influence 13 has decided the game, and also directly after
// placement. After a supply and a pass it is refused, as the table of hostile saves shows.
TEST(SavedGame, MayEndInTheMarkerOfAFinishedGame)
{
    EXPECT_EQ(ComplaintAbout(ShortGameFollowedBy(UpdateInfluenceAction{13}, GameOverMarker{})), "");

    PersistentGameState record = Scenario().Record();
    record.ActionLog.Enqueue(std::make_shared<GameOverMarker>());
    EXPECT_EQ(ComplaintAbout(record.ToJson()), "");
}

TEST(HostileSave, GetsAClearComplaint)
{
    const std::string good = ShortGame().ToJson();
    // The unchanged save must load, otherwise the complaints below could come from something other
    // than the change made to it.
    ASSERT_EQ(ComplaintAbout(good), "");
    PersistentGameState strayMarker = ShortGame();
    strayMarker.MorvaneMarkerNodeIds[2] = 5000;

    // The cases run from broken text through wrong types and values to well-formed logs with
    // impossible moves. The 200,000 brackets test that deep nesting ends in a message. Changing
    // the first PlayerIdx 1 to 2 alters the second placement, hence the complaint that seat 1 was
    // asked. In the trade case seat 0 owes a ConfirmTradeAction, so its pass is refused.
    const std::pair<std::string, const char*> cases[] = {
        {"", "the saved game"},
        {good.substr(0, good.size() / 2), "the saved game"},
        {std::string(200'000, '['), "the saved game"},
        {Replaced(good, R"("ActionLog")", R"("Other")"), "\"ActionLog\" is missing"},
        {Replaced(good, R"("LocationId": \d+)", R"("LocationId": "Port")"), "LocationId"},
        {Replaced(good, "GameActions.SupplyAction", "GameActions.FormatDisk"), "FormatDisk"},
        {Replaced(good, "GameActions.SupplyAction", "GameConfig"), "GameConfig"},
        {Replaced(good, R"("Action": \{[^}]*\})", R"("Action": null)"), "holds no action"},
        {Replaced(good, R"(\{\s*"\$type": "Crovask.Core.PlayerConfig[^}]*\},)", ""), "expected 5 elements"},
        {Replaced(good, R"("SaveVersion": 30)", R"("SaveVersion": 31)"), "of version 31"},
        {Replaced(good, R"("GameType": 0)", R"("GameType": 1)"), "without its room"},
        {Replaced(good, R"("AIDifficultyIndex": 0)", R"("AIDifficultyIndex": 44)"), "44"},
        {Replaced(good, R"("LocationId": \d+)", R"("LocationId": 7000)"), "7000"},
        {strayMarker.ToJson(), "5000"},
        {Replaced(good, R"("PlayerIdx": 1)", R"("PlayerIdx": 2)"), "where seat 1 was asked"},
        {ShortGameFollowedBy(PassAction{9}), "9"},
        {ShortGameFollowedBy(YesNoChoiceAction{2, true}), "answers no question"},
        {ShortGameFollowedBy(TradeRequestAction{2, 0, true}, PassAction{0}), "asked for a ConfirmTradeAction"},
        {ShortGameFollowedBy(GameOverMarker{}), "GameOverMarker"},
        {ShortGameFollowedBy(GameOverMarker{}, PassAction{2}), "goes on after its end"},
    };
    // A replacement that matched nothing would give the good save and an empty complaint, which
    // contains none of the expected words, so a stale pattern fails here too.
    for (const auto& [save, complaint] : cases)
        EXPECT_THAT(ComplaintAbout(save), HasSubstr(complaint));
}

TEST(HostileSave, WithEntriesShuffledOrNumbersChangedLoadsOrFailsButNeverHangs)
{
    const AdvancedRules rules{.PowerCardsConfig = PowerCardFlags::All, .RumourTokens = true, .Lairs = true};
    const PersistentGameState played =
        Scenario({.Seed = 2, .Rules = rules, .Computer = {0, 1, 2, 3, 4}}).PlayToEnd().Record();
    // The fixed seed gives the same sixty saves on each run, so a failing attempt can be repeated.
    std::mt19937 dice(1);
    int refused = 0;
    for (int attempt = 0; attempt < 60; ++attempt)
    {
        Entries entries = played.ActionLog.Actions();
        // The log is limited to its first 150 entries, which bounds the time each attempt spends
        // on replay.
        entries.resize(std::min<std::size_t>(entries.size(), 150));
        const std::size_t target = dice() % entries.size();
        if (attempt % 2 == 0)
            entries[target] = entries[dice() % entries.size()];
        std::string save = WithEntries(played, entries).ToJson();
        if (attempt % 2 == 1)
        {
            // Odd attempts start at a random offset, find the next Action key and take the first
            // digit after it. The search starts at least 900 characters before the end so that a
            // key still follows; without one, find would return npos.
            const std::size_t digit =
                save.find_first_of("0123456789", save.find("\"Action\"", dice() % (save.size() - 900)));
            // The new digit is 1 to 9: a remainder of 0 gives 1 and a remainder of 8 gives 9. It
            // may equal the old digit, so some changed saves are really unchanged and load.
            save[digit] = static_cast<char>('1' + dice() % 9);
        }
        const std::string complaint = ComplaintAbout(save);
        EXPECT_THAT(complaint, testing::Not(HasSubstr("does not get there")));
        refused += complaint.empty() ? 0 : 1;
    }
    // Single attempts may load, but if none were refused the changes would not be reaching
    // anything that matters.
    EXPECT_GT(refused, 0);
}

/// Resumes the log from every cut, plays its next entries live as five people would, and compares their hashes.
void ExpectResumesAtEveryCut(PersistentGameState played)
{
    // The game was perhaps played by computers; with human seats nobody decides by themselves, and
    // the loop below can supply the recorded moves.
    for (PlayerConfig& seat : played.Config.Players)
        seat.Type = PlayerType::Human;
    const Entries& entries = played.ActionLog.Actions();
    // The closing marker is left out because it cannot be fed in as somebody's move.
    const int playable = played.ActionLog.Size() - (IsA<GameOverMarker>(*entries.back().Action) ? 1 : 0);
    for (int cut = 0; cut <= playable; ++cut)
    {
        SCOPED_TRACE(fmt::format("cut after {} entries", cut));
        TestGame game;
        game.Runner.Run(WithEntries(played, {entries.begin(), entries.begin() + cut}),
                        {.HashMode = HashLoadMode::CheckEveryVersion});
        GameController& controller = game.Runner.Controller();
        const GameActionLog& log = game.Runner.PersistentState().ActionLog;

        // Up to three entries are played live after each cut. With 40 playable entries, a cut at
        // 10 aims for 13, a cut at 39 for 40, and a cut at 40 only resumes.
        const int goal = std::min(cut + 3, playable);
        // The condition also does the playing: on each call it may enqueue one entry, and it
        // returns false to ask for another frame.
        game.StepUntil([&] {
            if (game.Runner.IsReplaying())
                return false;
            const OpenQuestion* question = controller.Road().CurrentQuestion();
            // Reaching the goal is not enough to stop. The game must also have come to a wait,
            // either an open question or the gap between two turns.
            if (log.Size() >= goal)
                return question || (log.IsEmpty() && controller.Road().IsBetweenTurns());
            const ActionPtr& next = entries[log.Size()].Action;
            // Some entries are produced by the flow itself: the answer a question already expects,
            // and the markers of concluded phases. Enqueuing them here would compete with the
            // game's own copy, so the loop waits for them to appear.
            const bool isTheFlows = (question && question->Expected) || IsA<PhaseConcludedMarker>(*next);
            // The next entry is looked up by log size on each call, so one that the game is not
            // ready for is simply tried again later.
            if (!isTheFlows && controller.Road().IsReadyFor(*next))
                controller.EnqueueAction(next).Result();
            return false;
        });

        ASSERT_FALSE(controller.Pipeline().FirstHashMismatch());
        // The comparison starts at 0, so it covers the replayed part as well as the moves made
        // live.
        for (int index = 0; index < goal; ++index)
        {
            ASSERT_EQ(log.Actions()[index].Action->ToString(), entries[index].Action->ToString());
            // An entry may carry 0 in place of a hash; any other value must equal the recorded
            // one.
            ASSERT_THAT(log.GetHash(index), testing::AnyOf(entries[index].ResultingHash, 0U)) << index;
        }

        // Every other game is quit at the wait it has come to; the rest are torn down there.
        if (cut % 2 == 0 && game.Runner.IsRunning())
        {
            GameEvents::RequestGameExit(GameEvents::ExitMode::Quit);
            game.Step();
            game.Step();
            ASSERT_FALSE(game.Runner.IsRunning());
        }
    }
}

// The version doubles as the seed, so the two runs are different games as well as different
// formats. The scenario is destroyed before the cuts are resumed.
TEST(CutLog, OfAWholeGameResumesAtEveryEntry)
{
    const AdvancedRules rules{.PowerCardsConfig = PowerCardFlags::All, .RumourTokens = true, .Lairs = true};
    for (const int version : {30, 25})
    {
        PersistentGameState played;
        {
            Scenario game({.Seed = version, .SaveVersion = version, .Rules = rules, .Computer = {0, 1, 2, 3, 4}});
            played = game.PlayToEnd().Record();
            // Makes sure that the game contained combat; otherwise the cuts would pass without
            // having covered those questions.
            ASSERT_FALSE(game.Logged<MorvaneSelectCombatOptionsAction>().empty());
        }
        ExpectResumesAtEveryCut(played);
    }
}

// Up to version 25 each proposal is followed by a separate response, Modified and then Accepted
// here. In version 26 the proposals follow each other directly, and the second one carries the
// acceptance itself.
TEST(CutLog, OfEitherTradeFlowResumesAtEveryEntry)
{
    for (const int version : {26, 25})
    {
        PersistentGameState played;
        {
            Scenario game({.SaveVersion = version});
            const Trade offer{.TraderIdx = 2, .TradeeIdx = 0, .CurrentProposerIdx = 2, .TradedEventCards = true};
            const Trade acceptance{
                .TraderIdx = 2, .TradeeIdx = 0, .OtherPlayerIdx = 2, .TradedEventCards = true, .TradeAccepted = true};
            // Seat 1 turns down the first request, so only the trade with seat 0 goes through and
            // one TradeAction is logged.
            game.Play(TradeRequestAction{2, 1, true}, ConfirmTradeAction{1, 2, false, true});
            game.Play(TradeRequestAction{2, 0, true}, ConfirmTradeAction{0, 2, true, true},
                      TradeProposalAction{2, &offer});
            if (version == 25)
                game.Answer(TradeProposalResponseAction{0, TradeResponse::Modified});
            game.Answer(TradeProposalAction{0, &acceptance});
            if (version == 25)
                game.Answer(TradeProposalResponseAction{2, TradeResponse::Accepted});
            ASSERT_EQ(game.Logged<TradeAction>().size(), 1U);
            // The closing pass adds an entry after the trade, so the cuts also cover the return to
            // the normal turn.
            played = game.Play(PassAction{0}).Record();
        }
        ExpectResumesAtEveryCut(played);
    }
}
}
}
