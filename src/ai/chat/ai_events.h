#pragma once

#include "runtime/event.h"
#include "runtime/task.h"
#include "state/fwd.h"

#include <string_view>

namespace Crovask::Core::AI
{
/// The occasions on which a computer character speaks.
namespace ChatContext
{
/// Each step of Morvane's phase.
inline constexpr std::string_view General = "general";
inline constexpr std::string_view GeneralDay = "general-day";
inline constexpr std::string_view GeneralNight = "general-night";
inline constexpr std::string_view ActionMove = "action-move";
}

/// The computer only names the occasion for a line and plays on. The chat view picks the line and shows it.
struct AIEvents
{
    static inline Event<const Player&, std::string_view> Chat;
    /// The view's task ends when it has shown every line it was asked for.
    static inline TaskEvent<> CompleteChat;

    static void RequestDisplayChatMessageForPlayerWithContext(const Player& player, std::string_view context)
    {
        Chat.Raise(player, context);
    }

    static Task<> WaitForChatComplete() { return CompleteChat.Raise(); }
};
}
