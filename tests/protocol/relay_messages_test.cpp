/*
 * Checks the messages that clients and the relay exchange, and the mapping between the relay's own
 * codes and connection close codes. WriteRelayMessage turns a message into text, and the two
 * readers turn it back into a variant, one for each direction. A reader throws DataError for a
 * message that belongs to the other direction as well as for malformed text.
 */
#include "protocol/relay/relay_codes.h"
#include "protocol/relay/relay_messages.h"

#include <gtest/gtest.h>

namespace Crovask::Protocol::Relay
{
TEST(RelayMessages, ComeBackAsTheKindAndValuesThatWereSent)
{
    CreateRoom create;
    create.RequestId = 7;
    create.RoomName = "SOAK12";
    create.Options.Visible = false;
    create.Options.MaxMembers = 5;
    create.Options.MemberTimeToLive = 3000;
    create.Options.RoomProperties = {{"started", 0}, {"resets", 2}};
    create.Options.ListedProperties = {"started", "spectatorcount"};

    const FromClient read = ReadFromClient(WriteRelayMessage(create));
    const auto* back = std::get_if<CreateRoom>(&read);
    // get_if gives null when the text came back as another kind, so the test has to stop here
    // before it reads through the pointer.
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->RequestId, 7u);
    EXPECT_EQ(back->RoomName, "SOAK12");
    EXPECT_FALSE(back->Options.Visible);
    EXPECT_EQ(back->Options.MemberTimeToLive, 3000);
    EXPECT_EQ(back->Options.RoomProperties, create.Options.RoomProperties);
    EXPECT_EQ(back->Options.ListedProperties, create.Options.ListedProperties);
}

TEST(RelayMessages, EachEndReadsOnlyWhatTheOtherSends)
{
    // Default-built messages are enough here, since their kind alone gets them refused.
    EXPECT_THROW(ReadFromRelay(WriteRelayMessage(CreateRoom{})), DataError);
    EXPECT_THROW(ReadFromRelay(WriteRelayMessage(RaiseEvent{})), DataError);
    EXPECT_THROW(ReadFromClient(WriteRelayMessage(Welcome{})), DataError);
    EXPECT_THROW(ReadFromClient(WriteRelayMessage(EventRaised{})), DataError);
    try
    {
        ReadFromClient(WriteRelayMessage(RoomJoined{}));
        // Without this line the test would pass if nothing were thrown, because the catch block
        // would simply be skipped.
        ADD_FAILURE() << "a client sent what only the relay sends";
    }
    catch (const DataError& error)
    {
        EXPECT_STREQ(error.what(), "that message is the relay's to send");
    }
    // Ping is accepted by both readers and keeps its RequestId either way.
    Ping ping;
    ping.RequestId = 4;
    EXPECT_EQ(std::get<Ping>(ReadFromClient(WriteRelayMessage(ping))).RequestId, 4u);
    EXPECT_EQ(std::get<Ping>(ReadFromRelay(WriteRelayMessage(ping))).RequestId, 4u);
}

TEST(RelayMessages, AnythingButAMessageOfTheTableIsADataError)
{
    // The entry with the byte 0xFF is an ordinary literal because a raw string would keep the
    // escape as plain characters and never hold the invalid byte.
    const char* const refused[] = {
        "",
        "null",
        "[]",
        R"({"$type":"Shutdown"})",
        R"({"$type":"RaiseEvent","Code":"many"})",
        R"({"$type":"Hello","RequestId":-1})",
        R"({"$type":"Hello","Name":)",
        "{\"$type\":\"Hello\",\"Name\":\"\xff\"}",
        R"({"$type":"RaiseEvent","Cache":9})",
    };
    for (const char* text : refused)
        EXPECT_THROW(ReadFromClient(text), DataError) << text;
}
}

namespace Crovask::Protocol::Relay
{
TEST(RelayCodes, EveryCodeOfTheRelaysOwnComesBackFromTheCloseCodeItEndsAConnectionWith)
{
    // Codes outside 1000 to 1999 are skipped, as the round trip is asked only of that range.
    for (const int code : RelayCodes::PlayerFacing)
        if (code >= 1000 && code < 2000)
            EXPECT_EQ(RelayCodes::CodeOfClose(RelayCodes::CloseCodeOf(code)), code) << code;
    EXPECT_EQ(RelayCodes::CloseCodeOf(RelayCodes::IdleTimeOut), 4008);
    EXPECT_EQ(RelayCodes::CloseCodeOf(RelayCodes::Ok), 1000);
    // 1000, 1006 and 1009 are close codes of the WebSocket standard, while 3999 and 5000 sit just
    // outside the range 4000 to 4999.
    for (const int networks : {1000, 1006, 1009, 3999, 5000})
        EXPECT_FALSE(RelayCodes::CodeOfClose(networks)) << networks << " is no close of the relay's";
}
}
