/*
 * Edits a seat table that belongs to the caller, through the pointer set by Edit. A button press
 * replaces seats with freshly made human or computer ones, or changes a difficulty, and then
 * UpdatePlayerInfo assigns input users, sets the two flags and fills the rows again. Connecting or
 * disconnecting a controller runs the same update.
 */
#include "front_end/screens/setup/player_config_adjuster.h"

#include "ai/framework/difficulty.h"
#include "app/platform/global_settings.h"
#include "app/social/platform_service.h"
#include "app/storage/player_prefs.h"
#include "content/game_content.h"
#include "front_end/screens/setup/player_config_ui.h"
#include "ui_toolkit/input/input_manager.h"

#include <algorithm>

namespace Crovask::FrontEnd
{
using namespace Core;

std::array<std::string, SeatCount> ComputerNames(const ILocalisationService& texts)
{
    std::array<std::string, SeatCount> names;
    for (int seat = 0; seat < SeatCount; ++seat)
        names[seat] = texts.GetText(AINameKeys.at(seat));
    return names;
}

void PlayerConfigAdjuster::Edit(GameConfig::PlayerConfigs& players)
{
    _players = &players;
    UpdatePlayerInfo();
}

PlayerConfig PlayerConfigAdjuster::MakeHuman(int localHumanIndex) const
{
    return {.Type = PlayerType::Human,
            .PlayerName = MakeHumanName(localHumanIndex),
            .LocalGamePlayerID = localHumanIndex,
            .IsLoggedInPlayer = localHumanIndex == 0 && _platformService->IsAuthenticated()};
}

PlayerConfig PlayerConfigAdjuster::MakeComputer(int playerIdx) const
{
    return {.Type = PlayerType::AI, .PlayerName = _localisation->GetText(AINameKeys.at(playerIdx))};
}

int PlayerConfigAdjuster::DifficultyCount(int playerIdx) const
{
    const GameSetupData& setup = _content->Setup();
    const auto* side = playerIdx == MorvaneSeat ? setup.MorvaneDifficultyRepository : setup.HunterDifficultyRepository;
    return static_cast<int>(side->Difficulties.size());
}

bool PlayerConfigAdjuster::HasAnotherHumanFor(int playerIdx) const
{
    // The upward step looks through at least as many people as the downward one, so when it finds
    // nobody, neither direction does.
    return IsHuman(playerIdx) && SteppedHumanIndex(playerIdx, 1) != Players().at(playerIdx).LocalGamePlayerID;
}

void PlayerConfigAdjuster::OnPlayerTypeChanged(int playerIdx)
{
    if (playerIdx == MorvaneSeat)
        SwitchMorvane();
    else
        SwitchHunters(playerIdx);
    UpdatePlayerInfo();
}

void PlayerConfigAdjuster::OnAIDifficultyChanged(int playerIdx)
{
    int& difficulty = Players().at(playerIdx).AIDifficultyIndex;
    // Goes round: with 3 difficulties, 2 is followed by 0.
    difficulty = (difficulty + 1) % DifficultyCount(playerIdx);
    UpdatePlayerInfo();
}

void PlayerConfigAdjuster::OnEnabled()
{
    for (auto* change : {&UI::InputEvents::UserConnected, &UI::InputEvents::UserDisconnected})
        _whileEnabled += change->Subscribe([this](UI::IInputUser&) { UpdatePlayerInfo(); });
    _whileEnabled += UI::InputEvents::UserDisconnected.Subscribe(
        [](UI::IInputUser&) { Log::Info("Player controller disconnected"); });
    UpdatePlayerInfo();
}

GameConfig::PlayerConfigs& PlayerConfigAdjuster::Players() const
{
    Require(_players != nullptr, "There are no seats to edit");
    return *_players;
}

bool PlayerConfigAdjuster::IsHuman(int playerIdx) const
{
    return Players().at(playerIdx).Type == PlayerType::Human;
}

bool PlayerConfigAdjuster::IsSeated(int localHumanIndex) const
{
    return std::ranges::any_of(Players(), [=](const PlayerConfig& seat) {
        return seat.Type == PlayerType::Human && seat.LocalGamePlayerID == localHumanIndex;
    });
}

std::string PlayerConfigAdjuster::MakeHumanName(int localHumanIndex) const
{
    const std::string numbered = _localisation->GetText("name_player_x", {{"{n}", localHumanIndex + 1}});
    return localHumanIndex == 0 ? _playerPrefs->GetString(App::ZelvoTechGlobalPrefsKeys::UserLogin, numbered)
                                : numbered;
}

/// The next person in that direction who may take the seat, or its present one when nobody else may.
int PlayerConfigAdjuster::SteppedHumanIndex(int playerIdx, int direction) const
{
    const auto mayTake = [&](int person) {
        if (playerIdx == MorvaneSeat)
            return !IsSeated(person);
        return !IsHuman(MorvaneSeat) || person != Players()[MorvaneSeat].LocalGamePlayerID;
    };

    // Stepping down wraps to one more person than there are now, not to the most that there could be.
    const int humans = static_cast<int>(std::ranges::count(Players(), PlayerType::Human, &PlayerConfig::Type));
    const int highest = std::ranges::max(Players(), {}, &PlayerConfig::LocalGamePlayerID).LocalGamePlayerID;
    // With four human hunters all numbered 0 and a computer Morvane, stepping down gives min(0, 2)
    // + 2 = 2 people, so person 0 is followed by person 1. Stepping up counts 4.
    const int people = direction > 0 ? humans : std::min(highest, humans - 2) + 2;

    const int current = Players().at(playerIdx).LocalGamePlayerID;
    // With no human seats, people is 0 and the loop is skipped, which also avoids a remainder by
    // zero.
    for (int step = 0, person = std::clamp(current, 0, SeatCount); step < people; ++step)
    {
        person = (person + direction + people) % people;
        if (person == current || mayTake(person))
            return person;
    }
    // Reached when there was nobody to try, or when the present number is out of range and nobody
    // within it may take the seat.
    return current;
}

void PlayerConfigAdjuster::SwitchMorvane()
{
    // The lowest number that no human seat uses: with all hunters at 0, Morvane gets 1.
    int firstFree = 0;
    while (IsSeated(firstFree))
        ++firstFree;
    Players()[MorvaneSeat] = IsHuman(MorvaneSeat) ? MakeComputer(MorvaneSeat) : MakeHuman(firstFree);
}

void PlayerConfigAdjuster::SwitchHunters(int pressedIdx)
{
    PlayerConfig& morvane = Players()[MorvaneSeat];
    // Hunters get a number that Morvane does not have: 1 if he is person 0, and 0 if he is person
    // 1 or a computer.
    const int person = IsHuman(MorvaneSeat) && morvane.LocalGamePlayerID != 1 ? 1 : 0;
    for (int seat = 0; seat < HunterCount; ++seat)
        Players()[seat] = IsHuman(seat) ? MakeComputer(seat) : MakeHuman(person);
    // The loop has already switched the hunters, so this holds when they have just become
    // computers; Morvane is then the only person left and becomes person 0.
    if (!IsHuman(pressedIdx) && IsHuman(MorvaneSeat))
        morvane = MakeHuman(0);
}

void PlayerConfigAdjuster::OnHumanIndexChanged(int playerIdx, int direction)
{
    // The whole seat is made anew, so the name and the sign-in flag follow the number.
    Players().at(playerIdx) = MakeHuman(SteppedHumanIndex(playerIdx, direction));
    UpdatePlayerInfo();
}

void PlayerConfigAdjuster::SetupControllerConfiguration()
{
    const std::vector<UI::InputUser*> users = _inputManager->GetConnectedUsers();
    for (PlayerConfig& seat : Players())
    {
        // The person's number is also the index of the connected user; a person beyond the last
        // one shares the primary user.
        const auto person = static_cast<std::size_t>(seat.LocalGamePlayerID);
        if (seat.Type == PlayerType::AI)
            seat.InputUser = nullptr;
        else
            seat.InputUser = person < users.size() ? users[person] : _inputManager->PrimaryUser();
    }
}

void PlayerConfigAdjuster::UpdatePlayerInfo()
{
    // Enabling can come before Edit, and then there are no seats to show yet.
    if (!_players)
        return;
    // Comes before the rows are filled, so that they get seats whose input users are set.
    SetupControllerConfiguration();
    // One hunter speaks for all four, since SwitchHunters changes them together.
    _huntersAreHuman = IsHuman(0);
    _morvaneIsHuman = IsHuman(MorvaneSeat);
    for (PlayerConfigUI* row : Engine::FindAllBelow<PlayerConfigUI>(this))
        row->Init(Players().at(row->playerIdx()), *this);
}
}
