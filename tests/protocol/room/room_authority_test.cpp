/*
 * Checks who may send which room event, and how those events travel as text. RoomAuthority learns
 * the seats through Take and answers through Judge, which weighs a message against the seats taken
 * so far and gives a verdict with a reason. On the wire a message is an envelope with an event
 * name and a payload; ReadEnvelope splits it, and ReadRoomMessage picks the variant alternative
 * from the name.
 */
#include "actions/actions.h"
#include "protocol/room/room_authority.h"
#include "protocol/room/room_names.h"
#include "runtime/error.h"
#include "runtime/json_text.h"

#include <gtest/gtest.h>

namespace Crovask::Protocol::Room
{
namespace
{
// The holder has three meanings in these tests: an id is a player, an empty text leaves the seat
// to the computer, and nullopt frees it.
PlayerConfigEvent Seat(int seat, std::optional<std::string> holder)
{
    return {.idx = seat, .playerConfig = {.PlayerName = "Someone", .OnlineID = std::move(holder)}};
}

struct Case
{
    // Printed when a check fails, since the table runs in one loop and the line number would not
    // tell which row it was.
    const char* Story;
    RoomMessage Message;
    Sender From;
    /// Empty when the room takes it.
    std::string Refusal;
};

const Sender Leader{"lead", true};
const Sender Member{"ann", false};
}

TEST(RoomAuthority, JudgesEachEventBySenderAndByTheSeatsTakenBeforeIt)
{
    // The seats are set once through Take, and every row is then judged against them. A row that
    // is allowed to give up seat 1 does not free it for the rows after it, because Judge gives a
    // verdict without seating anyone.
    RoomAuthority room;
    // Seat 0 is the leader's, seat 1 Ann's, seat 3 left to the computer.
    room.Take(Seat(0, "lead"));
    room.Take(Seat(1, "ann"));
    room.Take(Seat(3, ""));

    const auto pass = std::make_shared<Core::GameActions::PassAction>(1);
    // A member may set a seat if it is free, the computer's or his own, and only in his own name:
    // Ann may take seat 2 for herself but not hand it to the leader. The leader may settle any
    // seat on the table, yet even he is refused seat 9. Messages that should carry an action or a
    // chat item are refused when it is absent, whoever sends them.
    const std::vector<Case> cases{
        {"the leader sets the rules", Core::AdvancedRules{.Lairs = true}, Leader, ""},
        {"a member sets the rules", Core::AdvancedRules{.Lairs = true}, Member,
         "only the leader sets the optional rules"},
        {"the leader starts", GameStartEvent{.seed = 7}, Leader, ""},
        {"a member starts", GameStartEvent{.seed = 7}, Member, "only the leader starts the game"},
        {"a member takes a free seat", Seat(2, "ann"), Member, ""},
        {"a member takes the computer's seat", Seat(3, "ann"), Member, ""},
        {"a member changes his own seat", Seat(1, "ann"), Member, ""},
        {"a member gives up his own seat", Seat(1, std::nullopt), Member, ""},
        {"a member takes the leader's seat", Seat(0, "ann"), Member, "seat 0 is not his to set"},
        {"a member seats another", Seat(2, "lead"), Member, "seat 2 is not his to set"},
        {"the leader settles any seat", Seat(1, "lead"), Leader, ""},
        {"nobody sets a seat off the table", Seat(9, "lead"), Leader, "there is no seat 9"},
        {"nor below it", Seat(-1, "ann"), Member, "there is no seat -1"},
        {"a chat line", GameChatEvent{.eventData = std::make_shared<Core::NetChat>("hi", 1)}, Member, ""},
        {"a chat without a line", GameChatEvent{}, Member, "it carries no chat item"},
        {"an action", GameEvent{.eventData = pass}, Member, ""},
        {"an action without an action", GameEvent{}, Member, "it carries no action"},
        {"a vote", RematchVote{}, Member, ""},
        {"a name nobody knows", UnknownEvent{}, Member, ""},
    };
    for (const Case& c : cases)
    {
        const Verdict verdict = room.Judge(c.Message, c.From);
        // Both halves of the verdict are checked, so an allowed message must also come with an
        // empty reason.
        EXPECT_EQ(verdict.Allowed, c.Refusal.empty()) << c.Story;
        EXPECT_EQ(verdict.Why, c.Refusal) << c.Story;
    }
}

TEST(RoomAuthority, ASeatStaysItsHoldersUntilTheLeaderOrTheHolderFreesIt)
{
    // Judged by the events alone: a newcomer who hears them again long after comes to the same seats.
    RoomAuthority room;
    room.Take(Seat(1, "ann"));
    EXPECT_FALSE(room.Judge(Seat(1, "bob"), {"bob", false}).Allowed);
    // Take is given no sender and does not ask who freed the seat. Whoever calls it is expected to
    // have judged the event first.
    room.Take(Seat(1, std::nullopt));
    EXPECT_TRUE(room.Judge(Seat(1, "bob"), {"bob", false}).Allowed);
    ASSERT_TRUE(room.Seat(1));
    // Bob was just judged fit to take the seat, yet it is still free, since only Take changes it.
    EXPECT_EQ(room.Seat(1)->OnlineID, std::nullopt);
}

TEST(RoomMessages, AreReadByTheirNameAndComeBackAsTheyWereWritten)
{
    const Envelope envelope = ReadEnvelope(WriteEnvelope(EventNames::PlayerConfigSync, WriteJson(Seat(2, "ann"))));
    EXPECT_EQ(envelope.Event, "playeroptions_sync");
    const RoomMessage read = ReadRoomMessage(envelope.Event, envelope.Payload);
    ASSERT_TRUE(std::holds_alternative<PlayerConfigEvent>(read));
    EXPECT_EQ(std::get<PlayerConfigEvent>(read).playerConfig.OnlineID, "ann");

    // The same action payload is read under two names below. The game_ name makes it a GameEvent,
    // while hello leads to UnknownEvent, so the name decides and not the content.
    const std::string action = WriteJson(GameEvent{.eventData = std::make_shared<Core::GameActions::PassAction>(1)});
    EXPECT_TRUE(std::holds_alternative<GameEvent>(ReadRoomMessage("game_anything", action)))
        << "any other name of the game is an action";
    EXPECT_TRUE(std::holds_alternative<UnknownEvent>(ReadRoomMessage("hello", action)));
    // A vote needs no payload to be read.
    EXPECT_TRUE(std::holds_alternative<RematchVote>(ReadRoomMessage(EventNames::Rematch, std::nullopt)));
    // The text 7 is valid JSON but not a record, so it fails on its shape and not on its syntax.
    EXPECT_THROW(ReadRoomMessage(EventNames::GameStarted, std::string("7")), DataError);
    EXPECT_THROW(ReadRoomMessage(EventNames::GameConfigSync, action), DataError) << "an action is not the rules";

    // An object that lacks the event or the payload still reads, as an empty name or as nullopt.
    // Text that is no object at all throws.
    EXPECT_EQ(ReadEnvelope(R"({"payload": 1})").Event, "");
    EXPECT_EQ(ReadEnvelope(R"({"event": "x"})").Payload, std::nullopt);
    EXPECT_ANY_THROW(ReadEnvelope("[1, 2]"));
    EXPECT_ANY_THROW(ReadEnvelope("not an envelope"));
}

TEST(RoomMessages, EveryRecordIsSentUnderItsNameAndKeptAsItsKindSaysAndReadBackAsItself)
{
    struct Row
    {
        RoomEventText Sent;
        const char* Name;
        Keeping Kept;
        // Position of the record's type in the RoomMessage variant.
        std::size_t Alternative;
    };
    const auto row = [](auto record, const char* name, Keeping kept) {
        using Record = decltype(record);
        // The index is taken from a variant built with the record's own type, so the table needs
        // no numbers written by hand and still holds if the alternatives are reordered.
        return Row{WriteRoomEvent(record), name, kept, RoomMessage(std::in_place_type<Record>).index()};
    };
    // Chat is the one row that is Passing; the others are Kept. Rows may not be reordered freely,
    // since the last check of this test picks the vote by its position, 5.
    const Row rows[] = {
        row(GameEvent{.eventData = std::make_shared<Core::GameActions::PassAction>(1), .senderId = "ann"},
            "game_action", Keeping::Kept),
        row(GameChatEvent{.eventData = std::make_shared<Core::GameActions::NetChat>("hi", 1), .senderId = "ann"},
            "game_chat", Keeping::Passing),
        row(GameStartEvent{.seed = 7}, "game_started", Keeping::Kept),
        row(Seat(2, "ann"), "playeroptions_sync", Keeping::Kept),
        row(Core::AdvancedRules{.Lairs = true}, "gameconfig_sync", Keeping::Kept),
        row(RematchVote{.voter = "ann"}, "rematch_vote", Keeping::Kept),
    };
    for (const Row& sent : rows)
    {
        const Envelope envelope = ReadEnvelope(sent.Sent.Text);
        EXPECT_EQ(envelope.Event, sent.Name);
        EXPECT_EQ(sent.Sent.Kept, sent.Kept) << sent.Name;
        // Comparing the index proves that the text came back as the same kind of record; the
        // values inside are not compared here.
        EXPECT_EQ(ReadRoomMessage(envelope.Event, envelope.Payload).index(), sent.Alternative) << sent.Name;
    }
    // The payload is kept as raw JSON text, which is why the quotes around the id are part of it.
    EXPECT_EQ(ReadEnvelope(rows[5].Sent.Text).Payload, "\"ann\"") << "peers read the voter's id";
}
}
