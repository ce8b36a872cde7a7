#pragma once

#include "local_player/core/view_topic.h"

namespace Crovask::Gameplay
{
/// Whether a card is played, and which of its options is taken.
class CardPlayPrompts : public virtual ViewTopic
{
public:
    Task<bool> RunOptionalEventCardDialog(int idx, EventPlayTriggers playTriggers, bool multiChoice) override;
    Task<> RunOptionalItemCardChoiceDialog(int hunterIdx, ItemPlayTriggers playTriggers, bool multiChoice) override;
    Task<> RunChoosePlayEventCardImmediatelyDialog(int idx, EventCardRef eventCardRef, std::string titleKey,
                                                   std::vector<ChoiceButton> choices) override;
    Task<> RunChooseResolveEffectDialog(int idx, std::string title, std::vector<ChoiceButton> choices,
                                        CardRef associatedCard) override;
    Task<> RunYesNoChoiceActionDialog(int playerIdx, std::string titleKey) override;

private:
    /// Keeps the seals from turning the screen to another seat until the result is dropped.
    auto BlockSeals();
};
}
