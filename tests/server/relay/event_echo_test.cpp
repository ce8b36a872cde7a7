#include "protocol/relay/relay_codes.h"
#include "server/relay/event_echo.h"
#include "test_relay.h"

#include <gtest/gtest.h>

// An event read straight from its text is echoed byte for byte as one read by the full reader and written whole; what
// that plain reading does not take goes to the full reader as before.
namespace Crovask::Server::Relay::Testing
{
using namespace Protocol::Relay;

namespace
{
/// The echo as the full reader and writer make it: what the relay sent before it read events plainly.
std::string WholeEcho(const RaiseEvent& event, int sender, std::int64_t sequence, const std::string& senderId,
                      bool leads)
{
    EventRaised raised;
    raised.Code = event.Code;
    raised.Content = event.Content;
    raised.Sender = sender;
    raised.Sequence = sequence;
    raised.SenderId = senderId;
    raised.SenderLeads = leads;
    return WriteRelayMessage(std::move(raised));
}

RaiseEvent WholeRead(std::string_view text)
{
    FromClient message = ReadFromClient(text);
    auto* event = std::get_if<RaiseEvent>(&message);
    if (!event)
        throw std::runtime_error("not an event");
    return *event;
}

RaiseEvent Written(std::string content, int code = 100, EventCache cache = EventCache::Room, std::uint32_t id = 7)
{
    RaiseEvent event;
    event.RequestId = id;
    event.Code = code;
    event.Content = std::move(content);
    event.Cache = cache;
    return event;
}
}

TEST(EventEcho, ReadsEventsAsClientsWriteThemAndEchoesThemAsTheFullReaderAndWriterWould)
{
    const std::string texts[] = {
        WriteRelayMessage(Written("hello")),
        WriteRelayMessage(Written("")),
        WriteRelayMessage(Written(R"({"$type":"Move","To":"Port \"Royal\"","Path":"a\b"})", 0, EventCache::None)),
        WriteRelayMessage(
            Written("lines\nand\ttabs\r\f\b, bells \x07 and nulls " + std::string(1, '\0') + " \x1f\x7f")),
        WriteRelayMessage(Written("Zoë, €, 😀 and \xe0\xa4\x85", 255, EventCache::Global, 0xffffffff)),
        R"(  { "Content" : "x" ,"Code": -0,	"Cache":2,
              "$type" : "RaiseEvent" }  )",
        R"({"$type":"RaiseEvent"})",
        R"({"$type":"RaiseEvent,anything","Code":-5})",
    };
    const std::string senderIds[] = {"m1-2", "Zoë \"the quick\""};
    for (const std::string& text : texts)
    {
        SCOPED_TRACE(text);
        const std::optional<PlainEvent> plain = ReadPlainEvent(text);
        ASSERT_TRUE(plain);
        const RaiseEvent whole = WholeRead(text);
        EXPECT_EQ(plain->RequestId, whole.RequestId);
        EXPECT_EQ(plain->Code, whole.Code);
        EXPECT_EQ(plain->Cache, whole.Cache);
        EXPECT_EQ(plain->ContentSize, whole.Content.size());
        for (const std::string& senderId : senderIds)
        {
            for (const bool leads : {false, true})
            {
                Echo echo = BeginEcho(*plain, Quoted(senderId).size());
                Echo again = BeginEcho(whole, Quoted(senderId).size());
                EXPECT_EQ(echo.Kept, whole.Cache != EventCache::None);
                EXPECT_EQ(again.ContentSize, echo.ContentSize);
                Stamp(echo, 3, 123456789012, Quoted(senderId), leads);
                Stamp(again, 3, 123456789012, Quoted(senderId), leads);
                const std::string expected = WholeEcho(whole, 3, 123456789012, senderId, leads);
                EXPECT_EQ(echo.Text, expected);
                EXPECT_EQ(again.Text, expected);
            }
        }
    }
}

TEST(EventEcho, LeavesToTheFullReaderWhatItDoesNotWriteTheSameWayOrMayNotBeAnEvent)
{
    const std::string_view texts[] = {
        // The full reader takes these, but their content would be written otherwise.
        R"({"$type":"RaiseEvent","Content":"a\/b"})",
        R"({"$type":"RaiseEvent","Content":"\u0041"})",
        R"({"$type":"RaiseEvent","Content":"\u001F"})",
        R"({"$type":"RaiseEvent","Content":"\u000a"})",
        R"({"$type":"RaiseEvent","Content":"\ud83d\ude00"})",
        // Members it does not know, twice over, or not as it reads them.
        R"({"$type":"RaiseEvent","Content":"x","Extra":[1,{"a":2}]})",
        R"({"$type":"RaiseEvent","Code":1,"Code":2})",
        R"({"$type":"RaiseEvent","Content":null})",
        R"({"$type":"RaiseEvent","Co\u0064e":1})",
        R"({"$type":"RaiseEvent","Code":1.0})",
        R"({"$type":"RaiseEvent","Code":1e2})",
        R"({"$type":"RaiseEvent","Code":01})",
        R"({"$type":"RaiseEvent","Code":2147483648})",
        R"({"$type":"RaiseEvent","RequestId":-1})",
        R"({"$type":"RaiseEvent","Cache":3})",
        R"({"$type":"RaiseEvent","Code":true})",
        // Not an event, or not whole.
        R"({"$type":"Ping"})",
        R"({"$type":"RaiseEvents"})",
        R"({"Code":1})",
        R"({"$type":"RaiseEvent"} x)",
        R"({"$type":"RaiseEvent",})",
        R"({"$type":"RaiseEvent")",
        R"({"$type":"RaiseEvent","Content":"open)",
        "[]",
        "",
        // Bytes that are not UTF-8, and a raw control character.
        "{\"$type\":\"RaiseEvent\",\"Content\":\"\xc0\x80\"}",
        "{\"$type\":\"RaiseEvent\",\"Content\":\"\xed\xa0\x80\"}",
        "{\"$type\":\"RaiseEvent\",\"Content\":\"\xf5\x80\x80\x80\"}",
        "{\"$type\":\"RaiseEvent\",\"Content\":\"\xe2\x82\"}",
        "{\"$type\":\"RaiseEvent\",\"Content\":\"a\nb\"}",
    };
    for (const std::string_view text : texts)
        EXPECT_FALSE(ReadPlainEvent(text)) << text;
}

TEST(EventEcho, AnEventWrittenOtherwiseIsStillEchoedAsTheFullReaderReadsIt)
{
    TestRelay relay;
    RawRelayClient sender(relay.Port());
    sender.Greet("cvk1", "sender");
    sender.Enter("Room");
    sender.SendText(R"({"$type":"RaiseEvent","Code":9,"Content":"a\/b \u0041","Extra":{"x":[1]}})");
    const EventRaised echo = sender.Await<EventRaised>();
    EXPECT_EQ(echo.Content, "a/b A");
    EXPECT_EQ(echo.Code, 9);
    sender.SendText(R"({"$type":"RaiseEvent","Code":300,"Content":"x"})");
    EXPECT_EQ(sender.Await<ErrorReply>().Code, Protocol::Relay::RelayCodes::BadRequest);
}
}
