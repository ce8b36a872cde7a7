#pragma once

#include "actions/actions.h"
#include "ai/ai_delegate.h"
#include "controller/game_services.h"
#include "controller/log/action_pipeline.h"
#include "runtime/json_text.h"
#include "runtime/scope_exit.h"
#include "sim/simulation.h"
#include "support/scenario.h"
#include "support/test_content.h"

#include <gmock/gmock.h>

#include <set>

namespace Crovask::Tests
{
using namespace Core::AI;
using Sim::AllOptionalRules;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

/// While it listens, it keeps what is enqueued out of the log.
class Eavesdropper : public IGameActionHandler
{
public:
    Task<bool> CanQueueAction(ActionPtr action) override
    {
        if (Overheard)
            Overheard->push_back(std::move(action));
        return Task<bool>::FromResult(!Overheard);
    }

    void ProcessAction(const IGameAction&) override {}

    std::optional<std::vector<ActionPtr>> Overheard;
};

/// A scenario in which a test can put a question to the computer and see its answer without that being played.
class ComputerGame : private Eavesdropper, public Scenario
{
public:
    using Question = std::function<Task<>(GameState&, GameController&)>;

    explicit ComputerGame(ScenarioOptions options = {}) : Scenario(std::move(options))
    {
        Controller().Pipeline().AddActionHandler(*this);
    }

    /// Fails unless there is exactly one answer, of that class, and giving it left the game as it was.
    template <class Action>
    Action Ask(const Question& question)
    {
        const std::uint32_t before = State().GetHash();
        Overheard.emplace();
        const ScopeExit stopListening([&] { Overheard.reset(); });
        question(State(), Controller()).Result();

        Require(State().GetHash() == before, "Deciding changed the game");
        Require(Overheard->size() == 1, "Expected one answer, got {}", Overheard->size());
        const auto answer = std::dynamic_pointer_cast<Action>(Overheard->front());
        Require(answer != nullptr, "Unexpected answer {}", Overheard->front()->ToString());
        return *answer;
    }

    /// The same for a decision that does not look at the state.
    template <class Action, class Decision, class... Arguments>
    Action AskBlind(Decision decision, Arguments... arguments)
    {
        return Ask<Action>([&](GameState&, GameController& controller) { return decision(arguments..., controller); });
    }

    /// Everything that `outcome` gives over enough tries to meet each of a few likely results.
    template <class Outcome>
    static auto Outcomes(Outcome outcome)
    {
        std::set<decltype(outcome())> seen;
        for (int tries = 0; tries < 300; ++tries)
            seen.insert(outcome());
        return seen;
    }

    std::string NameOf(int nodeId) const { return State().RequireNode(nodeId).Name; }
    const CVKNode* NodeAt(std::string_view location) const { return &State().RequireNode(Node(location)); }

    /// Turns a trail space face up, without the news reaching anybody.
    void Uncover(std::size_t space)
    {
        Arrange([space](GameState& state) { state.LocationTrail.at(space)->GetLocationCard().Reveal(); });
    }

    /// The trail space or lair of a location.
    HideoutPtr HideoutAt(std::string_view location) const { return State().TryGetHideout(NodeAt(location)->MetaData); }
};

/// A record as a data file would have it. It may name the test content's definitions.
template <class T>
T Authored(std::string_view json)
{
    return ReadJson<T>(json, {.Style = Dialect::Content, .Definitions = &TestContent().Definitions()});
}

inline std::string Constant(float value)
{
    return fmt::format(R"({{ "$type": "DataConstant", "Value": {} }})", value);
}
}
