#include "protocol/backend/backend_calls.h"
#include "server/backend/backend_fixture.h"

namespace Crovask::Server::Backend
{
namespace Api = Protocol::Backend::Api;

TEST_P(BackendTest, EveryDeclaredCallAndServerFunctionIsServed)
{
    const Player mina = NewPlayer();
    // An empty request is refused by most, but by the call itself, not as a name that is none.
    Api::Every::ForEach([&]<class Declared>() {
        const auto [status, answer] =
            Api::ServerFunction<Declared>
                ? Call(Api::ExecuteFunction::Name,
                       Json{{"FunctionName", Declared::Name}, {"FunctionParameter", Json::object()}}.dump(), mina.Token)
                : Call(Declared::Name, "{}", Declared::NeedsSession ? mina.Token : std::string());
        const std::string message = answer.value("Message", "");
        EXPECT_NE(message, "No such call") << Declared::Name;
        EXPECT_NE(message, "No such server function") << Declared::Name;
    });
}
}
