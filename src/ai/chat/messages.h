#pragma once

// What a computer character says while it plays. Its lines bear the name of its character sheet:
//
//   { "$type": "CharacterMessageRepository", "Name": "Morvane", "MessageRepositories": {
//     "general": { "Messages": [ { "LocalisationKey": "chat_morvane_general_1", "TimeoutInSeconds": 3 } ] },
//     "action-move": { "Messages": [ { "LocalisationKey": "chat_morvane_move_1" } ] } } }

#include "runtime/record.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Crovask::Core::AI
{
class IChance;
}

namespace Crovask::Core::AI::Chat
{
struct Message
{
    std::string LocalisationKey;
    /// How long the line stays up.
    float TimeoutInSeconds = 2.5F;

    void Describe(Archive& archive);
};

struct MessageRepository
{
    std::vector<Message> Messages;

    void Describe(Archive& archive);
};

class CharacterMessageRepository final : public Definition
{
public:
    /// By context; see `ChatContext`.
    std::vector<std::pair<std::string, MessageRepository>> MessageRepositories;

    /// Null when the character has nothing to say on this occasion. Give it a source of its own, not the one the
    /// computer decides with: whether lines are shown must not change how the game is played.
    const Message* GetMessageForContext(std::string_view context, IChance& chance) const;
    void Describe(Archive& archive) override;
};
}
