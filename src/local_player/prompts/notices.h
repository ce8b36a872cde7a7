#pragma once

#include "local_player/core/view_topic.h"

#include <functional>

namespace Crovask::Gameplay
{
/// Whether a box that only tells, about this seat, holds the rules until it is read. It holds them on this machine,
/// and online this machine also plays the computer's seats, orders the others' turns and answers for them: there it
/// holds them only for a person of its own. For anybody else it is news, which stays until it is read while the game
/// goes on beneath it.
bool NoticeHoldsTheGame(const PlayerContext& context, int concernedSeat);
/// Shows such a box, and waits for it only where it holds the game.
Task<> Tell(PlayerContext& context, int concernedSeat, std::function<Task<>()> show);
/// The seat that a box with nobody named in it concerns: whoever's turn it is, or Morvane in an encounter.
int SeatOnTurn(const PlayerContext& context);

/// What whoever holds the device is told, and acknowledges.
class Notices : public virtual ViewTopic
{
public:
    Task<> RunOkDialog(std::string titleKey, std::string descriptionKey, std::string descriptionParamName,
                       std::vector<std::string> descriptionParamKeys) override;
    Task<> RunOkDialog(std::string titleKey, LocaleParam titleParam, std::string descriptionKey,
                       std::vector<LocaleParam> descriptionParams) override;
    Task<> RunOkDialog(std::string titleKey, std::vector<NoticeLine> descriptionParamList) override;
    Task<> RunDamagePreventedDialog(int damage, Player& player) override;
    Task<> RunDamagedDialog(Player& player) override;
    Task<> RunHospitalisedDialog(Player& player) override;
    Task<> RunDehospitalisedDialog(Player& player) override;
    Task<> RunBiteRemovedDialog(Player& player) override;
};
}
