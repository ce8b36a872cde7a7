#pragma once

#include "cards/card_ref.h"
#include "runtime/archive.h"
#include "runtime/event.h"
#include "state/murmur3.h"
#include "state/turn.h"

namespace Crovask::Core::Cards
{
/// Decides, phase by phase, whether an event card that stays in play is active, and when its time is over. Its game
/// owns it, so a tracker stops listening to the clock, without a word, when the game is freed.
class CardInPlayTracker : public std::enable_shared_from_this<CardInPlayTracker>
{
public:
    virtual ~CardInPlayTracker() = default;

    virtual bool ShouldRemoveFromPlay() const = 0;
    virtual void OnPhaseChanged(Turn::TimePhase phase) = 0;
    virtual void OnPhaseEnd(Turn::TimePhase phase) = 0;
    virtual void CalculateHash(Hasher& hasher) const = 0;

    /// Lays the card in play and starts to follow the clock.
    void Start();
    void RemoveFromPlay();

protected:
    CardInPlayTracker(GameState& state, EventCardRef card, int playerIdx)
        : _state(state), _eventCardRef(card), _playerIdx(playerIdx)
    {}

    void SetOrRemoveFromPlay();
    void PostPhaseEnd();

private:
    GameState& _state;
    EventCardRef _eventCardRef;
    int _playerIdx;
    Subscriptions _clock;
};

/// How long a card stays in play, as card data.
class CardInPlayTrackerParams : public Record
{
public:
    static const TypeTable& Types();

    /// Lays the card in play. Hand the result to the card's `StartInPlayTracking`.
    virtual std::shared_ptr<CardInPlayTracker> CreateInPlayTracker(GameState& state, EventCardRef card,
                                                                   int playerIdx) const = 0;
};

/// Active for so many phases of each listed kind.
class PhaseCountInPlayTrackerParams : public CardInPlayTrackerParams
{
public:
    std::vector<std::pair<Turn::TimePhase, int>> InPlayPhases;
    /// Counts the phase in which the card is played, if it is listed.
    bool TryPlayImmediately = false;
    /// Once active, stays so between the listed phases too.
    bool PersistThroughPhases = false;

    std::shared_ptr<CardInPlayTracker> CreateInPlayTracker(GameState& state, EventCardRef card,
                                                           int playerIdx) const override;
    void Describe(Archive& archive) override;
};

/// Active in each listed phase until the removal phase has ended.
class RemovalPhaseInPlayTrackerParams : public CardInPlayTrackerParams
{
public:
    std::vector<Turn::TimePhase> InPlayPhases;
    Turn::TimePhase RemovalPhase = Turn::TimePhase::Dawn;

    std::shared_ptr<CardInPlayTracker> CreateInPlayTracker(GameState& state, EventCardRef card,
                                                           int playerIdx) const override;
    void Describe(Archive& archive) override;
};
}
