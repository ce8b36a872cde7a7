/*
 * Keeps each combatant in a container and moves the hunters between their rank and the centre.
 * `SetupCharacterAttachPoints` fills the hunters' containers from the front, and from then on an
 * occupied container is what counts as being in the fight: `Hunters`, `LoneHunter` and `Opponent`
 * work it out afresh at each call. Moves are gathered in a `Together`, so that they run side by
 * side. A removal plays the exit, clears the containers and then lets `ResetCombatVisuals` arrange
 * whoever is left.
 */
#include "dialogs/combat/characters/combat_formation.h"

#include "state/game_state.h"
#include "state/sequences.h"

namespace Crovask::Gameplay
{
namespace
{
using Place = CombatBoardHunterAttachPoint;

/// Animations that start as they are added and are awaited as one.
class Together
{
public:
    void operator+=(Task<> animation) { _animations.push_back(std::move(animation)); }
    // Moves the tasks out, so the `Together` may go out of scope while the returned task is still
    // running, as it does wherever `Finish` is returned and not awaited.
    Task<> Finish() { return AwaitEach(std::exchange(_animations, {})); }

private:
    // Takes the vector by value because the coroutine has to own the tasks across its waits.
    // Waiting for them in turn costs no extra time, as they are all running already.
    static Task<> AwaitEach(std::vector<Task<>> animations)
    {
        for (Task<>& animation : animations)
            co_await std::move(animation);
    }

    std::vector<Task<>> _animations;
};
}

void CombatFormation::OnCreated()
{
    _hunterContainers = Engine::FindAllBelow<Hunter>(this);
    _hunterAttachPoints = Engine::FindAllBelow<Place>(this);
    // Checked once here, so that setting up a combat can count on a container for each hunter.
    Require(std::ssize(_hunterContainers) >= HunterCount, "The combat board has no room for {} hunters", HunterCount);
    Clear();
}

std::vector<CombatFormation::Hunter*> CombatFormation::Hunters() const
{
    return Where(_hunterContainers, std::not_fn(&Hunter::IsEmpty));
}

CombatFormation::Hunter* CombatFormation::FindHunter(const Player& player) const
{
    const auto found = std::ranges::find(_hunterContainers, &player, &Hunter::CharacterPlayer);
    return found == _hunterContainers.end() ? nullptr : *found;
}

CombatBoardCharacterContainer* CombatFormation::GetContainerFromPlayer(const Player& player) const
{
    if (player.IsHunter())
        return FindHunter(player);
    // Any player who is not a hunter gets the enemy's container, whoever is attached to it.
    return _enemyContainer->IsEmpty() ? nullptr : enemyContainer();
}

CombatFormation::Hunter* CombatFormation::Opponent() const
{
    const std::vector<Hunter*> hunters = Hunters();
    // `_steppedOut` may point to a container that has been cleared since, so it counts only while
    // it is among the occupied ones.
    return Contains(hunters, _steppedOut) ? _steppedOut : hunters.empty() ? nullptr : hunters.front();
}

CombatFormation::Hunter* CombatFormation::LoneHunter() const
{
    const std::vector<Hunter*> hunters = Hunters();
    // Without an enemy nobody counts as lone, since there is no one to step out to.
    return hunters.size() == 1 && !_enemyContainer->IsEmpty() ? hunters.front() : nullptr;
}

const Place& CombatFormation::AttachPoint(int (Place::*order)() const, int index) const
{
    // `order` is the getter to search by, so one lookup serves both numberings of the places.
    const auto found = std::ranges::find(_hunterAttachPoints, index, order);
    Require(found != _hunterAttachPoints.end(), "The hunters' rank has no place {}", index);
    return **found;
}

void CombatFormation::Clear()
{
    _steppedOut = nullptr;
    _enemyContainer->Clear();
    for (Hunter* hunter : _hunterContainers)
        hunter->Clear();
}

void CombatFormation::SetupCharacterAttachPoints(const PlayerList& playersInCombat, const GameState& state)
{
    Clear();
    // The parity picks the set of places: three hunters start at 1 and take 1, 3 and 5, while two
    // start at 0 and take 0 and 2.
    const auto firstPlace = static_cast<int>(std::ranges::count_if(playersInCombat, &Player::IsHunter) % 2);
    int placed = 0;
    for (Player* player : playersInCombat)
    {
        if (player->IsHunter())
        {
            Hunter& hunter = *_hunterContainers.at(static_cast<size_t>(placed));
            hunter.Initialise(AttachPoint(&Place::centreOrderIndex, firstPlace + 2 * placed++));
            hunter.AttachCharacter(*player, player->GetName(*_localisation, state));
        }
        else if (const auto& vampire = state.CombatState.VampireInCombat)
        {
            _enemyContainer->AttachVampire(*vampire->GetVampireCard(state), *player,
                                           vampire->GetName(*_localisation, state));
        }
        else
        {
            _enemyContainer->AttachCharacter(*player, player->GetName(*_localisation, state));
        }
    }
}

Task<> CombatFormation::LoneHunterFaceMorvane()
{
    return LoneHunter() ? HunterCharacterFaceMorvane(*LoneHunter()) : Task<>::Completed();
}

Task<> CombatFormation::HunterFaceMorvane(const Player& centreHunter)
{
    Hunter* centre = FindHunter(centreHunter);
    if (!centre)
        return Task<>::Completed();

    Together moves;
    for (Hunter* hunter : Hunters())
        moves += hunter == centre ? hunter->EnlargeCard() : hunter->ShrinkCard();
    moves += HunterCharacterFaceMorvane(*centre);
    return moves.Finish();
}

Task<> CombatFormation::HunterCharacterFaceMorvane(Hunter& centreHunter)
{
    _steppedOut = &centreHunter;
    // The middle of the rank: with nine places numbered from 0, 9 / 2 gives 4.
    const Place& centre = AttachPoint(&Place::verticalOrderIndex, static_cast<int>(_hunterAttachPoints.size() / 2));
    Together moves;
    moves += centreHunter.EnlargeCharacter();
    moves += centreHunter.AttachToPoint(centre, hunterAttachSpeed());
    // Everyone else goes back to his own place, which also brings in the hunter who stood out
    // before.
    for (Hunter* hunter : Hunters())
    {
        if (hunter == &centreHunter)
            continue;
        moves += hunter->ShrinkCharacter();
        moves += ReturnToDefaultPoint(*hunter);
    }
    return moves.Finish();
}

Task<> CombatFormation::ReturnToDefaultPoint(Hunter& hunter) const
{
    return hunter.AttachToPoint(*hunter.DefaultAttachPoint, hunterAttachSpeed());
}

Task<> CombatFormation::ResetCombatVisuals(bool centreHunter)
{
    // A lone hunter is never sent back into the rank; without `centreHunter` he is left just as he
    // is.
    if (const Hunter* lone = LoneHunter())
        return centreHunter ? HunterFaceMorvane(*lone->CharacterPlayer()) : Task<>::Completed();

    Together moves;
    for (Hunter* hunter : Hunters())
    {
        moves += hunter->NormaliseCharacter();
        moves += hunter->NormaliseCard();
        moves += ReturnToDefaultPoint(*hunter);
    }
    return moves.Finish();
}

Task<> CombatFormation::PresentCombatCards()
{
    Together moves;
    for (Hunter* hunter : Hunters())
        moves += hunter == LoneHunter() ? hunter->EnlargeCard() : hunter->NormaliseCard();
    moves += _enemyContainer->NormaliseCard();
    return moves.Finish();
}

Task<> CombatFormation::HideCombatCards()
{
    Together moves;
    for (Hunter* hunter : Hunters())
        moves += hunter->HideCard();
    moves += _enemyContainer->HideCard();
    return moves.Finish();
}

Task<> CombatFormation::TakeBackCombatCards()
{
    Together turns;
    // Searches the whole formation, so the enemy's container and the unoccupied ones are reset
    // too.
    for (CombatBoardCharacterContainer* container : Engine::FindAllBelow<CombatBoardCharacterContainer>(this))
    {
        container->SetBackState(true);
        turns += container->ShowCardBack();
    }
    return turns.Finish();
}

Task<> CombatFormation::RemoveEnemyFromCombat()
{
    _enemyContainer->statusEffects()->Clear();
    Together exit;
    exit += _enemyContainer->ShowCardBack();
    exit += _enemyContainer->HideCard();
    exit += _enemyContainer->HideCharacter();
    // `Clear` hides the container at once, so it has to wait until the exit has been seen.
    co_await exit.Finish();
    _enemyContainer->Clear();
    // With the enemy's container empty `LoneHunter` gives null, so even a single hunter walks back
    // into the rank here.
    co_await ResetCombatVisuals(true);
}

Task<> CombatFormation::RemoveHuntersFromCombat(PlayerList removedHunters)
{
    // Picked out before anything is cleared: afterwards the containers no longer know their
    // players.
    const std::vector<Hunter*> removed =
        Where(Hunters(), [&](const Hunter* hunter) { return Contains(removedHunters, hunter->CharacterPlayer()); });

    Together exits;
    for (Hunter* hunter : removed)
    {
        hunter->SetButtonInteractable(false);
        exits += hunter->ShowCardBack();
        exits += hunter->HideCard();
        exits += hunter->HideCharacter();
    }
    co_await exits.Finish();

    // Cleared first, so that `Hunters` below gives only those who stay. `Clear` leaves
    // `DefaultAttachPoint` alone, and the gaps are measured from it.
    for (Hunter* hunter : removed)
        hunter->Clear();
    for (Hunter* hunter : Hunters())
    {
        const int standsOn = hunter->DefaultAttachPoint->verticalOrderIndex();
        hunter->DefaultAttachPoint = &GetAttachPointAfterRemovals(standsOn, removed);
    }
    // If one hunter is left facing the enemy, this makes him step out.
    co_await ResetCombatVisuals(true);
}

/// Each gap draws a hunter one place towards it, which keeps the rank centred.
const Place& CombatFormation::GetAttachPointAfterRemovals(int startVerticalIndex,
                                                          const std::vector<Hunter*>& removed) const
{
    // With hunters at 2, 4 and 6, losing the one at 2 moves 4 to 3 and 6 to 5; losing the one at 4
    // moves 2 to 3 and 6 to 5. Each gap is compared with the starting index and not with the
    // shifted one, so the order of `removed` does not matter.
    int index = startVerticalIndex;
    for (const Hunter* gap : removed)
        index += gap->DefaultAttachPoint->verticalOrderIndex() > startVerticalIndex ? 1 : -1;
    return AttachPoint(&Place::verticalOrderIndex, index);
}
}
