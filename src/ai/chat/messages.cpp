/*
 * Reads a character's chat lines and picks one at random for an occasion. The result points into
 * the repository's own list, so it holds only while that list stays unchanged.
 */
#include "ai/chat/messages.h"

#include "ai/chance.h"
#include "runtime/archive.h"

namespace Crovask::Core::AI::Chat
{
void Message::Describe(Archive& archive)
{
    archive.Required("LocalisationKey", LocalisationKey);
    archive.Member("TimeoutInSeconds", TimeoutInSeconds);
}

void MessageRepository::Describe(Archive& archive)
{
    archive.Member("Messages", Messages);
}

const Message* CharacterMessageRepository::GetMessageForContext(std::string_view context, IChance& chance) const
{
    // An entry without lines is passed over, so a later one for the same occasion can still
    // answer.
    for (const auto& [occasion, repository] : MessageRepositories)
        if (const auto& lines = repository.Messages; occasion == context && !lines.empty())
            return &lines[static_cast<std::size_t>(chance.Range(0, static_cast<int>(lines.size())))];
    return nullptr;
}

void CharacterMessageRepository::Describe(Archive& archive)
{
    archive.Member("MessageRepositories", MessageRepositories);
}
}
