#pragma once

#include "runtime/task.h"

#include <memory>
#include <string>
#include <vector>

class QNetworkAccessManager;

namespace Crovask::App
{
struct PostResult
{
    bool Succeeded = true;
    /// The HTTP status; 0 when there was no answer.
    int Code = 0;
    std::string Error;
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

class WebRequestHandler
{
public:
    virtual ~WebRequestHandler() = default;

    /// One attempt. A network or HTTP error is a result, not a failure of the task.
    virtual Task<PostResult> Post(std::string uri, std::string body, HttpHeaders headers) = 0;
};

class EngineWebRequestHandler final : public WebRequestHandler
{
public:
    EngineWebRequestHandler();
    ~EngineWebRequestHandler() override;

    Task<PostResult> Post(std::string uri, std::string body, HttpHeaders headers) override;

private:
    /// Made for the first post, so a game that reports nothing never touches the network.
    std::unique_ptr<QNetworkAccessManager> _network;
};

class NullWebRequestHandler final : public WebRequestHandler
{
public:
    Task<PostResult> Post(std::string, std::string, HttpHeaders) override { return Task<PostResult>::FromResult({}); }
};

/// Text as it stands in a form body or in the query of a link.
std::string EscapeUrl(std::string_view text);
}
