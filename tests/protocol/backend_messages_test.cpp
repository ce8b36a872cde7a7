/*
 * Checks the JSON bodies exchanged with the backend and the rules that values in them must meet.
 * The body tests go through WriteBody and ReadBody, where text that does not fit the requested
 * type ends in a DataError. The rule tests call plain functions that return a fault as a sentence,
 * and an empty string means that the value passed. Both the JSON and the sentences are compared as
 * exact text, so a change of wording or field order shows up here.
 */
#include "protocol/backend/backend_messages.h"
#include "protocol/backend/backend_rules.h"

#include <gtest/gtest.h>

namespace Crovask::Protocol::Backend
{
TEST(BackendMessages, ABodyReadsBackAsWritten)
{
    ExecuteFunctionAnswer answer{.FunctionName = "acceptFriendRequest",
                                 .FunctionResult =
                                     FunctionValue{.message = "Friend request accepted", .statusCode = 200}};
    const std::string text = WriteBody(answer);
    // An unset Error is still written, as an explicit null, and reads back as unset below.
    EXPECT_EQ(text, R"({"FunctionName":"acceptFriendRequest","FunctionResult":{"message":"Friend request accepted",)"
                    R"("statusCode":200},"Error":null})");
    const auto read = ReadBody<ExecuteFunctionAnswer>(text);
    ASSERT_TRUE(read.FunctionResult);
    EXPECT_EQ(read.FunctionResult->statusCode, 200);
    EXPECT_FALSE(read.Error);

    // The keys stand as b before a, so a map that sorted its entries would fail the comparison.
    const auto data = ReadBody<UpdateUserDataRequest>(R"({"Data":{"b":"2","a":"1"},"Permission":"Public"})");
    EXPECT_EQ(data.Data, (TextMap{{"b", "2"}, {"a", "1"}})) << "entries keep the order of the text";
}

TEST(BackendMessages, RefusesBodiesThatAreNotTheCallsRequest)
{
    // The bad bodies range from an unknown key and a number where text belongs to an array, a
    // cut-off object, an empty text and a stray $type.
    for (const char* body : {R"({"DeviceId":"d","Extra":1})", R"({"DeviceId":5})", R"([1,2])", "{", "",
                             R"({"$type":"LoginWithDeviceRequest"})", R"({"CreateAccount":"yes"})"})
        EXPECT_THROW(ReadBody<LoginWithDeviceRequest>(body), DataError) << body;
    // 4294967296 is 2^32, which would wrap to 0 if it were narrowed to 32 bits without a range
    // check.
    EXPECT_THROW(ReadBody<StatisticValue>(R"({"StatisticName":"a","Value":4294967296})"), DataError)
        << "a value beyond 32 bits";
}
}

namespace Crovask::Protocol::Backend
{
TEST(BackendRules, RefuseWithTheirReasonWhatBreaksThemAndPassTheRest)
{
    struct Case
    {
        std::string Fault;
        // Empty when the value passes the rule.
        std::string Expected;
    };
    const std::string longKey(MaxRoomKeyBytes + 1, '1');
    for (const Case& rule : {
             // Limits count bytes, not characters: this name is 8 characters but 11 bytes, within
             // the 16 allowed, while the 17-byte text further down is one too long.
             Case{Rules::TextFault("Mina \xc3\xa4 \xe2\x82\xac", 16, "It"), ""},
             Case{Rules::TextFault("a\tb", 16, "It"), "It holds a control character"},
             Case{Rules::TextFault("a\x7f", 16, "It"), "It holds a control character"},
             Case{Rules::TextFault("\xc3", 16, "It"), "It is not UTF-8"},
             Case{Rules::TextFault("\xc3(", 16, "It"), "It is not UTF-8"},
             Case{Rules::TextFault("seventeen bytes!!", 16, "It"), "It is longer than 16 bytes"},
             Case{Rules::KeyFault("Hunters_Victories-2.a:b", 64, "A key"), ""},
             Case{Rules::KeyFault("", 64, "A key"), "A key is missing"},
             Case{Rules::KeyFault("two words", 64, "A key"), "A key may hold only letters, digits and _-.:"},
             Case{Rules::PasswordFault("secret"), ""},
             Case{Rules::PasswordFault("short"), "A password has 6 to 100 characters"},
             Case{Rules::PasswordFault("secret\n"), "The password holds a control character"},
             Case{Rules::RoomKeyFault("482913"), ""},
             Case{Rules::RoomKeyFault("Mina's_Room"), ""},
             Case{Rules::RoomKeyFault("Mina's Room"), "RoomKey holds a space"},
             Case{Rules::RoomKeyFault(longKey), "RoomKey is longer than 128 bytes"},
             Case{Rules::StatisticNamesFault(std::vector<std::string>(MaxStatistics + 1, "wins")),
                  "At most 25 statistics a request"},
             Case{Rules::StatisticNamesFault({"wins", "a b"}),
                  "A statistic name may hold only letters, digits and _-.:"},
         })
        EXPECT_EQ(rule.Fault, rule.Expected);
}
}
