// Computer hunters keep their optional cards, so their games never meet half of the effects. People play them all.

#include "ai/chance.h"
#include "computer_game.h"
#include "reenactment.h"
#include "state/sequences.h"
#include "support/test_folders.h"

namespace Crovask::Tests
{
namespace
{
/// Makes the computer's hunters play most of the cards that they could. The computer answers whatever those ask.
class CardPusher final : public IGameActionHandler
{
public:
    // The seed settles which plays are pushed, so a game can be repeated from its seed.
    explicit CardPusher(int seed) : _chance(static_cast<std::uint64_t>(seed)) {}

    // Has to be called before the game is played. Until then the controller is null and no action
    // passes through here.
    void Join(GameController& controller)
    {
        _controller = &controller;
        controller.Pipeline().AddActionHandler(*this);
    }

    // Sees each action before it is logged. To replace one, it enqueues a card play of its own and
    // refuses the original by returning false.
    Task<bool> CanQueueAction(ActionPtr action) override
    {
        const bool isHunters = action->PlayerIdx >= 0 && action->PlayerIdx < HunterCount;
        // Range(0, 4) gives 0 to 3, so about one hunter's action in four goes through as the
        // computer chose it. Morvane's are never replaced.
        if (!isHunters || _isPushing || _chance.Range(0, 4) == 0)
            co_return true;

        // An open question means that the action is an answer, where only a declined card can be
        // replaced. Otherwise it is a turn, which a card may take the place of.
        const ActionPtr play =
            _controller->Road().CurrentQuestion() ? InPlaceOfDeclining(*action) : InPlaceOfTurn(*action);
        if (!play)
            co_return true;
        ++Plays;
        // The play comes back through this same method while it is enqueued. The flag lets it
        // pass, as it does the hunters' answers that arrive meanwhile; without it a play could be
        // replaced by another without end.
        _isPushing = true;
        co_await _controller->EnqueueAction(play);
        _isPushing = false;
        co_return false;
    }

    void ProcessAction(const IGameAction&) override {}

    int Plays = 0;

private:
    template <class Play, class Ref, class Triggers>
    ActionPtr PlayFrom(const std::vector<Ref>& hand, const Player& hunter, Triggers triggers)
    {
        // Asks each card itself whether it can be used now, so that what is pushed stays within
        // what a person could do.
        auto usable = CardIdsOf(
            Where(hand, [&](Ref card) { return card.IsUsable(hunter, _controller->State(), *_controller, triggers); }));
        if (usable.empty())
            return nullptr;
        const int id = _chance.Pick(usable);
        // Actions that take a single id get the picked card, the others get the whole list.
        if constexpr (std::constructible_from<Play, int, int, Triggers>)
            return std::make_shared<Play>(hunter.Seat, id, triggers);
        else
        {
            // Where several may be played together they all are, and not always in the order of the hand.
            std::ranges::rotate(usable, std::ranges::find(usable, id));
            // With usable cards 5, 7 and 9 and 7 picked, the order becomes 7, 9, 5.
            return std::make_shared<Play>(hunter.Seat, usable, triggers);
        }
    }

    template <class Play, class Ref>
    ActionPtr Retry(const IGameAction& answer, std::vector<Ref> PlayerHand::* cards)
    {
        const auto* declined = dynamic_cast<const Play*>(&answer);
        // Only an answer of exactly this kind that declines is of interest. A card that the
        // computer does play is left alone.
        if (!declined || !declined->IsCancel())
            return nullptr;
        const Player& hunter = _controller->State().HunterAt(answer.PlayerIdx);
        // Keeps the triggers of the declined question, so that the new answer fits what was asked.
        return PlayFrom<Play>(hunter.Hand().*cards, hunter, declined->PlayTriggers);
    }

    ActionPtr InPlaceOfDeclining(const IGameAction& answer)
    {
        // The list is built in full before the loop starts, but a Retry whose class does not match
        // the answer returns null before it touches the random source.
        for (const ActionPtr& play : {Retry<InvokeEventCardAction>(answer, &PlayerHand::EventCards),
                                      Retry<InvokeEventCardsAction>(answer, &PlayerHand::EventCards),
                                      Retry<InvokeItemCardAction>(answer, &PlayerHand::ItemCards),
                                      Retry<InvokeItemCardsAction>(answer, &PlayerHand::ItemCards)})
            if (play)
                return play;
        return nullptr;
    }

    ActionPtr InPlaceOfTurn(const IGameAction& action)
    {
        const GameState& state = _controller->State();
        const Player& hunter = state.HunterAt(action.PlayerIdx);
        // Hunters in these states have turns of their own to take, so the computer's choice
        // stands.
        if (hunter.IsDefeated() || hunter.IsDelayed() || hunter.IsImpairedByBats() ||
            !state.CanHunterUseSpecialAction(hunter, *_controller))
            return nullptr;

        const PlayerHand& hand = hunter.Hand();
        const auto phase = state.Turn.IsDayPhase() ? EventPlayTriggers::Day : EventPlayTriggers::Night;
        // All three plays are made before the first is chosen, and each that finds a usable card
        // draws from the random source. Making them one by one would change the game that a seed
        // gives.
        for (const ActionPtr& play :
             {PlayFrom<InvokeEventCardAction>(hand.EventCards, hunter, phase),
              PlayFrom<InvokeEventCardAction>(hand.EventCards, hunter, EventPlayTriggers::AsAction),
              PlayFrom<InvokeItemCardAction>(hand.ItemCards, hunter, ItemPlayTriggers::AsAction)})
            if (play)
                return play;
        return nullptr;
    }

    SeededChance _chance;
    GameController* _controller = nullptr;
    bool _isPushing = false;
};

/// Gives the finished game's save.
std::string PlayEagerly(int seed, const std::filesystem::path& content)
{
    // Declared before the scenario, whose controller calls it, so that it is destroyed after it.
    CardPusher pusher(seed);
    Scenario game({.Seed = seed,
                   .Rules = seed % 2 == 0 ? AllOptionalRules : AdvancedRules{},
                   .Computer = {0, 1, 2, 3, MorvaneSeat},
                   .Content = content});
    pusher.Join(game.Controller());
    game.PlayToEnd();
    // Guards against a game in which nothing was pushed, which would finish and replay without
    // testing anything.
    EXPECT_GT(pusher.Plays, 0);
    return game.Record().ToJson();
}
}

TEST(EagerHunters, FinishGamesThatReplayAndThatPeopleCouldHavePlayed)
{
    // The empty path stands for the test content. With eight seeds on each content, sixteen games
    // are played and reenacted.
    for (const std::filesystem::path& content : {std::filesystem::path(), AssetFolder() / "rules"})
    {
        for (int seed = 1; seed <= 8; ++seed)
        {
            SCOPED_TRACE(fmt::format("seed {} on {}", seed, content.empty() ? "the test content" : "the game's own"));
            ReenactWithPeople(PlayEagerly(seed, content), content);
        }
    }
}
}
