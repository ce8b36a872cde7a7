/*
 * Names the JSON members of the records that calls of several kinds share, and of the server
 * function call with its argument and result. Nested records, such as the statistics in a profile
 * or the argument in a function request, are described by their own methods, so a change to one
 * shows in every body that holds it.
 */
#include "protocol/backend/common_messages.h"

namespace Crovask::Protocol::Backend
{
void Failure::Describe(Archive& archive)
{
    archive.Member("Code", Code);
    archive.Member("Message", Message);
}

void StatisticValue::Describe(Archive& archive)
{
    archive.Member("StatisticName", StatisticName);
    archive.Member("Value", Value);
}

void LinkedAccount::Describe(Archive& archive)
{
    archive.Member("Platform", Platform);
    archive.Member("PlatformUserId", PlatformUserId);
    archive.Member("Username", Username);
}

void PlayerProfile::Describe(Archive& archive)
{
    archive.Member("PlayerId", PlayerId);
    archive.Member("Created", Created);
    archive.Member("LastLogin", LastLogin);
    archive.Member("DisplayName", DisplayName);
    archive.Member("AvatarUrl", AvatarUrl);
    archive.Member("LinkedAccounts", LinkedAccounts);
    archive.Member("Statistics", Statistics);
}

void FunctionArgument::Describe(Archive& archive)
{
    archive.Member("inputValue", inputValue);
    archive.Member("friendId", friendId);
    archive.Member("CatalogVersion", CatalogVersion);
    archive.Member("ItemIds", ItemIds);
}

void ExecuteFunctionRequest::Describe(Archive& archive)
{
    archive.Member("FunctionName", FunctionName);
    archive.Member("FunctionParameter", FunctionParameter);
    archive.Member("GeneratePlayStreamEvent", GeneratePlayStreamEvent);
}

void FunctionValue::Describe(Archive& archive)
{
    archive.Member("message", message);
    archive.Member("statusCode", statusCode);
}

// Error is a text, unlike the numeric Code of a Failure, so TextKey has no use for it. This record
// comes inside an answer, not in place of one.
void ScriptError::Describe(Archive& archive)
{
    archive.Member("Error", Error);
    archive.Member("Message", Message);
}

void ExecuteFunctionAnswer::Describe(Archive& archive)
{
    archive.Member("FunctionName", FunctionName);
    archive.Member("FunctionResult", FunctionResult);
    archive.Member("Error", Error);
}
}
