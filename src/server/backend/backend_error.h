#pragma once

#include <stdexcept>
#include <string>

namespace Crovask::Server::Backend
{
/// A call that fails as the client should hear it: an HTTP status, a code of BackendCodes and a message for people.
/// The message never holds a credential.
class BackendError : public std::runtime_error
{
public:
    BackendError(int status, int code, const std::string& message)
        : std::runtime_error(message), Status(status), Code(code)
    {}

    int Status;
    int Code;
};
}
