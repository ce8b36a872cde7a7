/*
 * Holds the answers that players give to a question. An answer carries its values to whoever
 * asked, and Validate tests what can be judged without knowing the question: seats, nodes, the
 * length of lists and the range of trail positions. ToString writes the raw numbers, while the
 * ToLongString versions look the same values up in the state to give names.
 */
#include "actions/replies/choice_replies.h"

#include "actions/shared/checks.h"
#include "actions/shared/texts.h"
#include "runtime/archive.h"
#include "state/game_state.h"
#include "state/sequences.h"

#include <fmt/format.h>
#include <utility>

namespace Crovask::Core::GameActions
{
namespace
{
// An empty list is spelled out as a word, so that it can be told from a missing value: nodes 4 and
// 7 end the text in "/4/7", no nodes in "/empty".
std::string TargetsText(const IGameAction& reply, const std::string& targets)
{
    return fmt::format("{}/{}", reply.BaseToString(), targets.empty() ? "empty" : targets);
}
}

Task<> ReplyAction::Execute(GameState&, GameController&)
{
    return Task<>::Completed();
}

// The lookup is made for its check alone and its result is dropped. Any player's seat will do,
// Morvane's included.
void ReplyAction::Validate(const GameState& state) const
{
    state.PlayerAt(PlayerIdx);
}

SelectEventCardCityTargetAction::SelectEventCardCityTargetAction(int playerIdx, std::vector<int> nodeIDs)
    : ReplyAction(playerIdx), NodeIDs(std::move(nodeIDs))
{}

// The nodes need only exist. One without MetaData passes here, although RequirePlace would refuse
// it.
void SelectEventCardCityTargetAction::Validate(const GameState& state) const
{
    ReplyAction::Validate(state);
    RequireNodes(NodeIDs, state);
}

void SelectEventCardCityTargetAction::Describe(Archive& archive)
{
    ReplyAction::Describe(archive);
    archive.Member("NodeIDs", NodeIDs);
}

std::string SelectEventCardCityTargetAction::ToString() const
{
    return TargetsText(*this, Join(NodeIDs, "/"));
}

std::string SelectEventCardCityTargetAction::ToLongString(const GameState& state) const
{
    return TargetsText(*this, Join(Select(NodeIDs, [&](int id) { return state.RequireNode(id).ToString(); }), "/"));
}

SelectEventCardLocationTargetAction::SelectEventCardLocationTargetAction(int playerIdx, std::vector<int> trailIDs)
    : ReplyAction(playerIdx), TrailIDs(std::move(trailIDs))
{}

// The upper bound is the longest trail possible and not the present length, which moves still
// waiting to run can change. A position that passes may therefore lie beyond the end of the trail
// when it is read.
void SelectEventCardLocationTargetAction::Validate(const GameState& state) const
{
    ReplyAction::Validate(state);
    RequireShortList(TrailIDs.size());

    // The computer answers -1 for an offered space that is not on the trail.
    for (const int position : TrailIDs)
        RequireInRange("trail position", position, -1, GameConfig::MAX_MORVANE_TRAIL_COUNT - 1);
}

void SelectEventCardLocationTargetAction::Describe(Archive& archive)
{
    ReplyAction::Describe(archive);
    archive.Member("TrailIDs", TrailIDs);
}

std::string SelectEventCardLocationTargetAction::ToString() const
{
    return TargetsText(*this, Join(TrailIDs, "/"));
}

// Reads the trail as it stands at the time of the call, so the same answer can give another text
// later.
std::string SelectEventCardLocationTargetAction::ToLongString(const GameState& state) const
{
    const auto describe = [&](int position) {
        // Guards the index below, as both -1 and a position past the end are valid answers. On a
        // trail of 3 spaces, position 2 is described, while 3 and -1 read "none". The signed size
        // keeps -1 from comparing as a huge number.
        const bool isOnTrail = position >= 0 && position < std::ssize(state.LocationTrail);
        return fmt::format("{} (currently {})", position,
                           isOnTrail ? state.LocationTrail[position]->ToString() : "none");
    };
    return TargetsText(*this, Join(Select(TrailIDs, describe), "/"));
}

SelectEventCardPlayerTargetAction::SelectEventCardPlayerTargetAction(int playerIdx, Seats targetsIdx)
    : ReplyAction(playerIdx), TargetsIdx(std::move(targetsIdx))
{}

void SelectEventCardPlayerTargetAction::Validate(const GameState& state) const
{
    ReplyAction::Validate(state);
    RequireSeats(TargetsIdx, state);
}

void SelectEventCardPlayerTargetAction::Describe(Archive& archive)
{
    ReplyAction::Describe(archive);
    archive.Member("TargetsIdx", TargetsIdx);
}

// Does not go through TargetsText, so an empty list leaves nothing after the slash.
std::string SelectEventCardPlayerTargetAction::ToString() const
{
    return fmt::format("{}/{}", BaseToString(), Join(TargetsIdx));
}

std::string SelectEventCardPlayerTargetAction::ToLongString(const GameState& state) const
{
    return fmt::format("{}/{}", BaseToString(), CharacterNames(TargetsIdx, state, ";"));
}

SelectCardResolveEffectAction::SelectCardResolveEffectAction(int playerIdx, int choiceIdx)
    : ReplyAction(playerIdx), ChoiceIdx(choiceIdx)
{}

void SelectCardResolveEffectAction::Describe(Archive& archive)
{
    ReplyAction::Describe(archive);
    archive.Member("ChoiceIdx", ChoiceIdx);
}

std::string SelectCardResolveEffectAction::ToString() const
{
    return fmt::format("{}/{}", BaseToString(), ChoiceIdx);
}

YesNoChoiceAction::YesNoChoiceAction(int playerIdx, bool choice) : ReplyAction(playerIdx), Choice(choice) {}

void YesNoChoiceAction::Describe(Archive& archive)
{
    ReplyAction::Describe(archive);
    archive.Member("Choice", Choice);
}

std::string YesNoChoiceAction::ToString() const
{
    return fmt::format("{}/{}", BaseToString(), BoolText(Choice));
}
}
