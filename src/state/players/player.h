#pragma once

#include "state/game_config.h"
#include "state/localisation.h"
#include "state/map/follower.h"
#include "state/players/character_sheet.h"
#include "state/players/hands.h"
#include "state/players/player_ai_state.h"

#include <memory>
#include <vector>

namespace Crovask::Core
{
/// What a seat starts the game with. The sheet and the hand must be of the seat's side.
struct PlayerSetup
{
    std::unique_ptr<CharacterSheet> Sheet;
    std::unique_ptr<PlayerHand> Hand;
    const AI::Difficulty* Difficulty;
};

/// One seat of a game: a character, their cards and their piece.
class Player final : public ILocalisedObject
{
public:
    static constexpr int NULL_ID = NoSeat;

    Player(GameState& state, int seat, PlayerSetup setup);
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    /// The controller introduces itself before the game starts.
    void SetGameController(GameController& controller) { _controller = &controller; }

    // Who plays.
    bool IsMorvane() const { return Seat == MorvaneSeat; }
    bool IsHunter() const { return !IsMorvane(); }
    bool IsHuman() const { return Config.Type == PlayerType::Human; }
    bool IsAI() const { return Config.Type == PlayerType::AI; }
    bool IsLocalHuman() const;
    bool IsSameHuman(const Player& other) const { return Config.IsSameHuman(other.Config); }
    std::string GetName(const ILocalisationService& localisation, const GameState& state) const override;

    // The sheet and the hand. Asking for the other side's kind throws.
    const Core::CharacterSheet& CharacterSheet() const { return *_sheet; }
    Core::CharacterSheet& CharacterSheet() { return *_sheet; }
    const Core::HunterCharacterSheet& HunterCharacterSheet() const;
    Core::HunterCharacterSheet& HunterCharacterSheet();
    const Core::CharacterSheetData& CharacterSheetData() const { return _sheet->Data(); }
    const Core::HunterCharacterSheetData& HunterCharacterSheetData() const;
    const Core::MorvaneCharacterSheetData& MorvaneCharacterSheetData() const;
    const PlayerHand& Hand() const { return *_hand; }
    PlayerHand& Hand() { return *_hand; }
    const Core::HunterHand& HunterHand() const;
    Core::HunterHand& HunterHand();
    const Core::MorvaneHand& MorvaneHand() const;
    Core::MorvaneHand& MorvaneHand();

    // Health and bites.
    int Health() const { return _sheet->Health; }
    int StartingHealth() const { return CharacterSheetData().StartingHealth; }
    /// 0 for Morvane.
    int BiteCount() const;
    bool IsWeakened() const { return BiteCount() > 0; }
    bool HasRemovableBite() const;
    bool IsDefeated() const;

    /// Lets everybody react to a blow that would be a hunter's last. False when the damage was prevented.
    Task<bool> TakeDamage(int amount);
    /// At full health it only shows a notice.
    Task<> IncreaseHealth(int amount);
    /// Lets everybody react first. This and the next two are for hunters only.
    Task<> Bite();
    Task<> RemoveBite();
    Task<> RemoveAllBites();
    /// Brings a defeated hunter back into play, healed and empty-handed. Does nothing for anybody else.
    Task<> MoveToNearestHospitalIfRequired();

    // Both setters announce the state even when it has not changed.
    bool IsDelayed() const { return _isDelayed; }
    void SetDelayed(bool delayed);
    bool IsImpairedByBats() const { return _isImpairedByBats; }
    void SetImpairedByBats(bool impaired);

    // The board.
    /// Location, for a player who must have been placed.
    const CVKNode& RequireLocation() const;
    bool OnLand() const { return Location && Location->IsLand(); }
    bool IsAtSea() const { return Location && Location->IsOcean(); }
    /// Where this hunter's marker says Morvane is; null when there is no marker.
    const CVKNode* TargetLocation() const;
    /// Moves the player and the piece at once.
    void SetNode(const CVKNode* node);
    void PlaceOnBoardAtNode(const CVKNode* node);
    void PlaceOnBoard();
    void RemoveFromBoard();
    bool IsOnBoard() const { return _onGameBoard; }

    // What this device shows.
    bool IsRevealed() const { return _revealed; }
    Task<> Reveal();
    Task<> Hide();
    bool IsVisible() const;
    void UpdateFollowerVisibility() { PathFinder.SetVisible(IsVisible()); }
    bool IsSelected() const { return _selected; }
    void Select(bool enableActionButtons, bool triggerAutoActions);
    void Unselect();
    void SetControlActive(bool active) const;
    /// Fans out the pieces of two or more players who share a node.
    void UpdatePositionAndScaleForIndexAtLocaton(int index, int count);
    void ResetPositionAndScale() { PathFinder.UpdateGraphics({}, 1); }

    void CalculateHash(Hasher& hasher) const;

    const int Seat;
    PlayerConfig& Config;
    const AI::Difficulty* AIDifficulty;
    std::vector<StatusEffectPtr> CombatStatusEffects;
    /// Cards that the player has looked at and may still keep.
    CardRefs PeekedCards;
    Follower PathFinder;
    /// Null before placement. Writing it leaves the piece where it is: see SetNode.
    const CVKNode* Location = nullptr;
    PlayerAIState AIState;
    bool IsMesmerized = false;
    /// Cancels the next bite.
    bool BitePrevented = false;
    /// Cancels the next blow, of whatever size.
    bool FatalDamagePrevented = false;
    bool InHospital = false;

private:
    GameController& Controller() const;
    void SubscribeToEvents();

    void ChangeHealth(int amount);
    void ChangeBiteCount(int amount);
    Task<> RemoveBites(int count);
    Task<> PostBiteCountChange(bool alreadyWeakened);
    void OnHunterDefeated();
    Task<> OfferReactions(StatusPlayTriggers inCombat, EventPlayTriggers trigger, bool Player::* prevented);
    NodeList GetNearestHospitals() const;
    Task<const CVKNode*> ChooseHospital(NodeList options);
    Task<> MoveToNearestHospital();

    GameState& _state;
    GameController* _controller = nullptr;
    std::unique_ptr<Core::CharacterSheet> _sheet;
    std::unique_ptr<PlayerHand> _hand;
    bool _isDelayed = false;
    bool _isImpairedByBats = false;
    bool _selected = false;
    bool _revealed;
    bool _onGameBoard = false;
    Subscriptions _subscriptions;
};
}
