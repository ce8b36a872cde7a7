/*
 * Gathers the failure codes declared for the calls into sorted lists without repeats, the second
 * list built on the first.
 */
#include "protocol/backend/backend_calls.h"

namespace Crovask::Protocol::Backend::Api
{
std::vector<int> CodesTheServerSends()
{
    std::vector<int> codes(EveryCall.begin(), EveryCall.end());
    codes.insert(codes.end(), EverySignedCall.begin(), EverySignedCall.end());
    codes.insert(codes.end(), NoCall.begin(), NoCall.end());
    Every::ForEach([&]<class Call>() { codes.insert(codes.end(), Call::Codes.begin(), Call::Codes.end()); });
    // unique drops only neighbours, so the sort must come first: 404, 400, 404 ends as 400, 404.
    std::ranges::sort(codes);
    codes.erase(std::ranges::unique(codes).begin(), codes.end());
    return codes;
}

std::vector<int> PlayerFacingCodes()
{
    std::vector<int> codes = CodesTheServerSends();
    codes.insert(codes.end(), BackendCodes::ClientsOwn.begin(), BackendCodes::ClientsOwn.end());
    // The client's codes were appended at the end, which broke the order.
    std::ranges::sort(codes);
    codes.erase(std::ranges::unique(codes).begin(), codes.end());
    return codes;
}
}
