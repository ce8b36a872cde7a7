#include "server/backend/calls.h"

namespace Crovask::Server::Backend
{
using namespace Protocol::Backend;

CallTable::CallTable()
{
    // The one runner of the server functions: each is found by its name and given its part of the argument.
    _calls.emplace(Api::ExecuteFunction::Name,
                   CallEntry{Api::ExecuteFunction::NeedsSession,
                             [this](CallContext& context, std::string_view body) {
                                 return WriteBody(RunFunction(context, ReadBody<ExecuteFunctionRequest>(body)));
                             },
                             &Api::MayAnswer<Api::ExecuteFunction>});
}

const CallEntry* CallTable::Find(std::string_view name) const
{
    const auto found = _calls.find(name);
    return found == _calls.end() ? nullptr : &found->second;
}

std::set<std::string> CallTable::Names() const
{
    std::set<std::string> names;
    for (const auto& [name, entry] : _calls)
        names.insert(name);
    for (const auto& [name, function] : _functions)
        names.insert(name);
    return names;
}

ExecuteFunctionAnswer CallTable::RunFunction(CallContext& context, const ExecuteFunctionRequest& request) const
{
    const auto found = _functions.find(request.FunctionName);
    if (found == _functions.end())
        throw BackendError(404, BackendCodes::NotFound, "No such server function");
    ExecuteFunctionAnswer answer{.FunctionName = request.FunctionName};
    try
    {
        answer.FunctionResult = found->second(context, request.FunctionParameter);
    }
    catch (const ScriptRefusal& refusal)
    {
        answer.Error = ScriptError{refusal.Name, refusal.Message};
    }
    // A BackendError, such as a check of the argument that a call shares with the others, fails the call with its
    // own status and code, as it would any other call.
    return answer;
}
}
