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

    const std::unique_ptr<RelayMessage> read = ReadRelayMessage(WriteRelayMessage(create));
    const auto* back = dynamic_cast<const CreateRoom*>(read.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->RequestId, 7u);
    EXPECT_EQ(back->RoomName, "SOAK12");
    EXPECT_FALSE(back->Options.Visible);
    EXPECT_EQ(back->Options.MemberTimeToLive, 3000);
    EXPECT_EQ(back->Options.RoomProperties, create.Options.RoomProperties);
    EXPECT_EQ(back->Options.ListedProperties, create.Options.ListedProperties);
}

TEST(RelayMessages, AnythingButAMessageOfTheTableIsADataError)
{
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
        EXPECT_THROW(ReadRelayMessage(text), DataError) << text;
}
}

namespace Crovask::Protocol::Relay
{
TEST(RelayCodes, EveryCodeOfTheRelaysOwnComesBackFromTheCloseCodeItEndsAConnectionWith)
{
    for (const int code : RelayCodes::PlayerFacing)
        if (code >= 1000 && code < 2000)
            EXPECT_EQ(RelayCodes::CodeOfClose(RelayCodes::CloseCodeOf(code)), code) << code;
    EXPECT_EQ(RelayCodes::CloseCodeOf(RelayCodes::IdleTimeOut), 4008);
    EXPECT_EQ(RelayCodes::CloseCodeOf(RelayCodes::Ok), 1000);
    for (const int networks : {1000, 1006, 1009, 3999, 5000})
        EXPECT_FALSE(RelayCodes::CodeOfClose(networks)) << networks << " is no close of the relay's";
}
}
