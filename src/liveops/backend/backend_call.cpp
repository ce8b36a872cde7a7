/*
 * Runs a named function on the server and folds the two ways it can fail, the call itself and the
 * function inside it, into one reply.
 */
#include "liveops/backend/backend_call.h"

namespace Crovask::LiveOps::Backend
{
namespace Wire = Protocol::Backend;

Task<Reply<std::optional<Wire::FunctionValue>>> Detail::RunFunction(BackendClient& client, std::string name,
                                                                    Wire::FunctionArgument argument, bool playerEvent)
{
    auto run = co_await Post<Wire::ExecuteFunctionAnswer>(client, std::string(Api::ExecuteFunction::Name),
                                                          Wire::ExecuteFunctionRequest{
                                                              .FunctionName = name,
                                                              .FunctionParameter = std::move(argument),
                                                              .GeneratePlayStreamEvent = playerEvent,
                                                          },
                                                          name);
    if (!run)
        co_return run.Error();
    if (const auto& error = run->Error)
    {
        // An Error of "NotFound" with the Message "No such player" gives "NotFound - No such
        // player".
        const std::string text = error->Error + " - " + error->Message;
        co_return BackendError{Codes::BadRequest, text, text};
    }
    // A missing value is passed on as it is; Start decides whether the function was meant to give
    // one.
    co_return std::move(run->FunctionResult);
}
}
