#pragma once

#include "actions/actions.h"
#include "state/sequences.h"
#include "support/scenario.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

namespace Crovask::Tests
{
using testing::ElementsAre;
using testing::IsEmpty;

/// An effect as card data writes it, such as `Effect("DamageSelfEventEffect", R"("Damage": 2)")`.
std::string Effect(std::string_view type, std::string_view members = {});

/// The steps of one card, for `Scenario::Run`.
std::function<Task<>(GameState&, GameController&)> StepOf(const std::vector<std::string>& effects, Seats targets,
                                                          CardRef card);

/// Remembers what the effects show and offer.
class WatchingView : public ScriptedView
{
public:
    using ScriptedView::RunOkDialog;

    Task<> RunOkDialog(std::string titleKey, std::string descriptionKey, std::string paramName,
                       std::vector<std::string> paramKeys) override;
    Task<> RunOkDialog(std::string titleKey, std::vector<NoticeLine> lines) override;
    Task<> RunDamagePreventedDialog(int damage, Player& player) override;
    Task<> RunRevealCardsDialog(int idx, CardRefs cards) override;
    Task<> ChooseEventCardPlayerTargets(int idx, PlayerList hunters, int maxChoices, bool optional) override;
    Task<> ChooseEventCardTrailTargets(int idx, int minSelected, int maxSelected,
                                       std::vector<HideoutPtr> spaces) override;

    /// Each notice as its description key followed by its parameters, with blanks between.
    std::vector<std::string> Said;
    CardRefs Shown;
    Seats OfferedHunters;
    std::vector<HideoutPtr> OfferedSpaces;
    /// The fewest picks that the last chooser insisted on.
    int PicksRequired = 0;
};

/// Who answers the questions of the seats under test.
enum class Decider
{
    Human,
    Computer,
    Remote,
};

/// Resolves effects, written as card data, in a game of the test content that is replayed when the test ends.
class EffectTest : public testing::Test
{
protected:
    /// The hunters stand on their default locations, and Morvane at the Mine. A second call starts a new game.
    Scenario& Start(ScenarioOptions options = {});

    /// The steps of one card, and the answers to their questions.
    template <class... Answers>
    void Resolve(const std::vector<std::string>& effects, Seats targets, CardRef card, Answers... answers)
    {
        auto step = StepOf(effects, std::move(targets), card);
        if (_computerAnswers)
            _game->Run(step);
        else
            _game->Run(step, std::move(answers)...);
    }

    /// As `Resolve`, for an event card that the seat plays.
    template <class... Answers>
    void PlayEvent(int seat, const std::vector<std::string>& effects, Answers... answers)
    {
        Resolve(effects, {seat}, _game->Card(seat == MorvaneSeat ? "Omen" : "Keepsake"), std::move(answers)...);
    }

    bool IsMet(const std::string& condition, Seats targets, CardRef card);

    /// As a hunter's move or search does before it opens a card window.
    void OpenWindowFor(int seat);
    /// Lays a power card on the trail as its newest space. It may stand for a location or another power card.
    void LayPower(std::string_view power, std::string_view carried = {});
    void Block(std::string_view from, std::string_view to, ConnectionType type, int ownerSeat);
    /// The encounter as it is resolved on that location.
    EncounterAndLocationRef Placed(std::string_view encounter, std::string_view location) const;

    /// The names of the trail's face-up cards, newest first.
    std::vector<std::string> FaceUpTrail() const;
    template <class Cards>
    std::vector<std::string> Names(const Cards& cards) const
    {
        return Select(ToCardRefs(cards), [&](CardRef card) { return card.GetCard(_game->State()).BaseData()->Name; });
    }
    int LogSize() const { return _game->Record().ActionLog.Size(); }

    static ScenarioOptions WithPowers(int saveVersion = PersistentGameState::CurrentSaveVersion);

    WatchingView View;

private:
    friend class AskingEffectTest;

    bool _computerAnswers = false;
    std::optional<Scenario> _game;
};

/// Runs each test for a local human, for the computer and for a remote seat. The scripted answers are the ones that
/// the computer gives by itself, or the test allows for its other choices.
class AskingEffectTest : public EffectTest, public testing::WithParamInterface<Decider>
{
protected:
    Scenario& StartAsking(Seats deciders, ScenarioOptions options = {});
};

using EffectAsks = AskingEffectTest;
}
