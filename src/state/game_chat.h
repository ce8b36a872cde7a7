#pragma once

#include "state/game_action.h"

#include <string>

namespace Crovask::Core::GameActions
{
/// Travels between the machines of an online game beside the actions, and never enters the log.
class IGameChat : public Record
{
public:
    /// Every kind of chat item that a peer may name.
    static const TypeTable& Types();

    void Describe(Archive& archive) override;

    /// The sender's index in the room; -1 for a notice from the room's leader.
    int Sender;

protected:
    explicit IGameChat(int sender = -1) : Sender(sender) {}
};

class NetChat final : public IGameChat
{
public:
    NetChat() = default;
    NetChat(std::string message, int sender) : IGameChat(sender), Message(std::move(message)) {}

    void Describe(Archive& archive) override;

    std::string Message;
};

/// The hunters were acting all at once, and this action reached the leader after its log had moved on.
class RejectedSpeedyTelegraphActionNotification final : public IGameChat
{
public:
    RejectedSpeedyTelegraphActionNotification() = default;
    explicit RejectedSpeedyTelegraphActionNotification(ActionPtr action) : Action(std::move(action)) {}

    void Describe(Archive& archive) override;

    ActionPtr Action;
};
}
