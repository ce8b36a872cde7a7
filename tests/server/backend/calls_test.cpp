#include "protocol/backend/backend_calls.h"
#include "server/backend/backend_fixture.h"

#include <set>

namespace Crovask::Server::Backend
{
namespace Api = Protocol::Backend::Api;

TEST_P(BackendTest, EveryDeclaredCallAndServerFunctionIsServed)
{
    // The server's table holds what is declared, and nothing else.
    std::set<std::string> declared;
    Api::Every::ForEach([&]<class Declared>() { declared.insert(std::string(Declared::Name)); });
    EXPECT_EQ(backend->Served(), declared);

    // An empty request is refused by most, but by the call itself, not as a name that is none. Each call has a
    // session of its own, so that one that ends its session (Logout) leaves the later ones theirs.
    Api::Every::ForEach([&]<class Declared>() {
        const Player player = NewPlayer();
        const auto [status, answer] =
            Api::ServerFunction<Declared>
                ? Call(Api::ExecuteFunction::Name,
                       Json{{"FunctionName", Declared::Name}, {"FunctionParameter", Json::object()}}.dump(),
                       player.Token)
                : Call(Declared::Name, "{}", Declared::NeedsSession ? player.Token : std::string());
        const std::string message = answer.value("Message", "");
        EXPECT_NE(message, "No such call") << Declared::Name;
        // ExecuteFunction's own empty request names no function.
        if (!std::is_same_v<Declared, Api::ExecuteFunction>)
            EXPECT_NE(message, "No such server function") << Declared::Name;
        EXPECT_NE(answer.value("Code", 0), 1010) << Declared::Name << ": the session was refused before the call";
    });
}
}
