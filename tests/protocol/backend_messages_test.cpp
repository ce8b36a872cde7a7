#include "protocol/backend/backend_messages.h"

#include <gtest/gtest.h>

namespace Crovask::Protocol::Backend
{
TEST(BackendMessages, ABodyReadsBackAsWritten)
{
    ExecuteFunctionAnswer answer{.FunctionName = "acceptFriendRequest",
                                 .FunctionResult =
                                     FunctionValue{.message = "Friend request accepted", .statusCode = 200}};
    const std::string text = WriteBody(answer);
    EXPECT_EQ(text, R"({"FunctionName":"acceptFriendRequest","FunctionResult":{"message":"Friend request accepted",)"
                    R"("statusCode":200},"Error":null})");
    const auto read = ReadBody<ExecuteFunctionAnswer>(text);
    ASSERT_TRUE(read.FunctionResult);
    EXPECT_EQ(read.FunctionResult->statusCode, 200);
    EXPECT_FALSE(read.Error);

    const auto data = ReadBody<UpdateUserDataRequest>(R"({"Data":{"b":"2","a":"1"},"Permission":"Public"})");
    EXPECT_EQ(data.Data, (TextMap{{"b", "2"}, {"a", "1"}})) << "entries keep the order of the text";
}

TEST(BackendMessages, RefusesBodiesThatAreNotTheCallsRequest)
{
    for (const char* body : {R"({"DeviceId":"d","Extra":1})", R"({"DeviceId":5})", R"([1,2])", "{", "",
                             R"({"$type":"LoginWithDeviceRequest"})", R"({"CreateAccount":"yes"})"})
        EXPECT_THROW(ReadBody<LoginWithDeviceRequest>(body), DataError) << body;
    EXPECT_THROW(ReadBody<StatisticValue>(R"({"StatisticName":"a","Value":4294967296})"), DataError)
        << "a value beyond 32 bits";
}
}
