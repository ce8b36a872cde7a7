/*
 * Turns effects written as JSON into steps that a Scenario can run, and provides the fixture and
 * the view that the effect tests share. Effect builds the text, StepOf parses it, and the
 * fixture's Resolve runs the result in the current game, while WatchingView notes what the effects
 * show and completes each dialog at once. Start has to come before the other fixture methods,
 * since they use the game it creates. The helpers that change the state look up cards and nodes by
 * name first and then make their change through Arrange.
 */
#include "effects/effect_scenario.h"

#include "runtime/json_text.h"
#include "support/test_content.h"

#include <fmt/format.h>

namespace Crovask::Tests
{
namespace
{
// Reads with the test content's definitions, so names in the text refer to the same cards as in
// the game. The result is shared because std::function needs a callable that can be copied.
template <class T>
std::shared_ptr<T> ReadCardData(const std::string& text)
{
    return std::make_shared<T>(
        ReadJson<T>(text, {.Style = Dialect::Content, .Definitions = &TestContent().Definitions()}));
}

// Becomes the suffix of the test's name, where GoogleTest accepts only letters, digits and
// underscores.
std::string DeciderName(const testing::TestParamInfo<Decider>& test)
{
    return std::string(EnumName(test.param));
}
}

// GoogleTest matches suites by the name as written, so this and each TEST_P must both say
// EffectAsks and not AskingEffectTest. One instantiation serves all the test sources linked with
// it.
INSTANTIATE_TEST_SUITE_P(Every, EffectAsks, testing::Values(Decider::Human, Decider::Computer, Decider::Remote),
                         DeciderName);

std::string Effect(std::string_view type, std::string_view members)
{
    // The doubled braces are literal ones for fmt. With no members the comma is dropped too:
    // Effect("X") gives {"$type": "X"}, and a member is added as {"$type": "X", "Damage": 2}.
    return fmt::format(R"({{"$type": "{}"{}{}}})", type, members.empty() ? "" : ", ", members);
}

Task<> WatchingView::RunOkDialog(std::string, std::string descriptionKey, std::string,
                                 std::vector<std::string> paramKeys)
{
    // The key goes in front, so a notice with key K and parameters a and b is kept as "K a b".
    paramKeys.insert(paramKeys.begin(), descriptionKey);
    Said.push_back(fmt::format("{}", fmt::join(paramKeys, " ")));
    return Task<>::Completed();
}

Task<> WatchingView::RunOkDialog(std::string, std::vector<NoticeLine> lines)
{
    for (const NoticeLine& line : lines)
        Said.push_back(line.TextKey + " " + line.Value);
    return Task<>::Completed();
}

Task<> WatchingView::RunDamagePreventedDialog(int damage, Player&)
{
    Said.push_back(fmt::format("prevented {}", damage));
    return Task<>::Completed();
}

Task<> WatchingView::RunRevealCardsDialog(int, CardRefs cards)
{
    Shown = std::move(cards);
    return Task<>::Completed();
}

// Only notes the offer. The choice itself arrives as an action, from the script or from the
// computer.
Task<> WatchingView::ChooseEventCardPlayerTargets(int, PlayerList hunters, int maxChoices, bool)
{
    OfferedHunters = Select(hunters, &Player::Seat);
    PicksRequired = maxChoices;
    return Task<>::Completed();
}

Task<> WatchingView::ChooseEventCardTrailTargets(int, int minSelected, int, std::vector<HideoutPtr> spaces)
{
    OfferedSpaces = std::move(spaces);
    PicksRequired = minSelected;
    return Task<>::Completed();
}

Scenario& EffectTest::Start(ScenarioOptions options)
{
    // The old game goes first, and the notices are cleared after it, so nothing said while it ends
    // can reach the new test. The view's other records are left as they are.
    _game.reset();
    View.Said.clear();
    options.View = &View;
    // Passes a copy of the options, since the loop below still reads them.
    Scenario& game = _game.emplace(options);
    for (const int seat : options.Computer)
    {
        // Seats played by the computer include Morvane's at times, and he is placed by the trail
        // below instead.
        if (seat != MorvaneSeat)
            game.Hunter(seat).StartsAt(game.Content().Setup().DefaultLocations.at(seat)->Name);
    }
    return game.Trail({"Mine"});
}

std::function<Task<>(GameState&, GameController&)> StepOf(const std::vector<std::string>& effects, Seats targets,
                                                          CardRef card)
{
    // Parsed here and not when the step runs, so malformed text fails at the call that wrote it.
    // The lambda keeps the list alive for as long as the returned step exists.
    const auto steps = ReadCardData<EffectList>(fmt::format("[{}]", fmt::join(effects, ", ")));
    return [=](GameState& state, GameController& controller) {
        return ResolveAll(*steps, targets, card, state, controller);
    };
}

bool EffectTest::IsMet(const std::string& condition, Seats targets, CardRef card)
{
    const auto test = ReadCardData<std::unique_ptr<ICardResolveEffectConditionParams>>(condition);
    // Asks the condition directly, without running a step, and reads the answer at once. An
    // exception from the condition reaches the test this way.
    return (*test)->ConditionsMet(std::move(targets), card, _game->State(), _game->Controller()).Result();
}

void EffectTest::OpenWindowFor(int seat)
{
    _game->Arrange([seat](GameState& state) { state.EventState.AddEventEffectTargetPlayer(state.PlayerAt(seat)); });
}

void EffectTest::LayPower(std::string_view power, std::string_view carried)
{
    const auto card = _game->Card(power).To<LocationCardRef>();
    const auto associated = carried.empty() ? std::nullopt : _game->Card(carried).As<LocationCardRef>();
    // The card is taken out of the location deck as it is laid, so it must still be there and
    // never lies in two places. The new space gets its game state before it joins the trail, and
    // the front of the trail is the newest end.
    _game->Arrange([=](GameState& state) {
        card.GetPowerCard(state)->AssociatedLocation = associated;
        const auto space = std::make_shared<Hideout>(state.LocationCards.Deck.Take(card));
        space->SetGameState(state);
        state.LocationTrail.insert(state.LocationTrail.begin(), space);
    });
}

void EffectTest::Block(std::string_view from, std::string_view to, ConnectionType type, int ownerSeat)
{
    // Names become IDs outside the lambda, and the nodes are then fetched from the state that is
    // being changed.
    _game->Arrange([=, fromId = _game->Node(from), toId = _game->Node(to)](GameState& state) {
        state.BlockingManager.PlaceConnectionBlocker(TokenTemplate(TokenType::Roadblock), state.RequireNode(fromId),
                                                     state.RequireNode(toId), type, state.PlayerAt(ownerSeat));
        // Whoever looked at the map last, the owner's tokens did not stand in his way.
        state.BlockingManager.ApplyBlockersForPlayer(state.PlayerAt(ownerSeat));
    });
}

EncounterAndLocationRef EffectTest::Placed(std::string_view encounter, std::string_view location) const
{
    // A place on the map is named by its node, but the result wants card IDs, so the node is
    // turned into its location card first.
    return {_game->Card(encounter).ID, LocationCardRef::FromNodeId(_game->Node(location)).ID};
}

std::vector<std::string> EffectTest::FaceUpTrail() const
{
    const auto faceUp = Where(_game->State().LocationTrail, &Hideout::IsLocationCardRevealed);
    return Names(Select(faceUp, &Hideout::LocationCardRef));
}

ScenarioOptions EffectTest::WithPowers(int saveVersion)
{
    return {.SaveVersion = saveVersion, .Rules = {.PowerCardsConfig = AdvancedRules::PowerCards::All}};
}

Scenario& AskingEffectTest::StartAsking(Seats deciders, ScenarioOptions options)
{
    // Set before the game starts and on every call, because Resolve reads it to decide whether to
    // drop the scripted answers.
    _computerAnswers = GetParam() == Decider::Computer;
    // A human decider needs no entry, as seats in neither list are played locally. Otherwise the
    // seats go into exactly one of the two lists.
    if (GetParam() != Decider::Human)
        (_computerAnswers ? options.Computer : options.Remote) = std::move(deciders);
    return Start(std::move(options));
}
}
