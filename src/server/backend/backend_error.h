#pragma once

#include <stdexcept>
#include <string>

namespace Crovask::Server::Backend
{
/// A call that fails as the client should hear it: an HTTP status, a code of BackendCodes and a message for people.
/// The message never holds a credential. A refusal that passes with time says after how many seconds, as the
/// answer's Retry-After.
class BackendError : public std::runtime_error
{
public:
    BackendError(int status, int code, const std::string& message, int retryAfterSeconds = 0)
        : std::runtime_error(message), Status(status), Code(code), RetryAfterSeconds(retryAfterSeconds)
    {}

    int Status;
    int Code;
    int RetryAfterSeconds;
};
}
