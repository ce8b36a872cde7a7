/*
 * Stands in for online play by refusing it: each operation defined here throws a logic error that
 * names the operation.
 */
#include "online/core/null_net_service.h"

#include <stdexcept>

namespace Crovask::Online
{
namespace
{
// Being marked as never returning lets GameRoom and GetLocalMemberType, which owe their callers a
// value, end without a return statement.
[[noreturn]] void NotImplemented(const char* operation)
{
    throw std::logic_error(std::string(operation) + " is not implemented without online play");
}
}

Core::IGameRoom& CvkNullNetService::GameRoom()
{
    NotImplemented("GameRoom");
}

NetMemberType CvkNullNetService::GetLocalMemberType() const
{
    NotImplemented("GetLocalMemberType");
}

void CvkNullNetService::LeaveRoom()
{
    NotImplemented("LeaveRoom");
}

void CvkNullNetService::Reconnect()
{
    NotImplemented("Reconnect");
}

void CvkNullNetService::OnSent(const Core::ActionPtr&)
{
    NotImplemented("OnSent");
}

void CvkNullNetService::Connect(const std::string&, const std::string&)
{
    NotImplemented("Connect");
}

void CvkNullNetService::SetCurrentSaveVersion(int)
{
    NotImplemented("SetCurrentSaveVersion");
}
}
