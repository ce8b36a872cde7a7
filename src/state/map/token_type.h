#pragma once

namespace Crovask::Core
{
enum class TokenType
{
    None,
    Fog,
    Consecrated,
    Roadblock,
    Storm,
    HeavenlyHost,
};

/// What the removal step of Dawn and Dusk does with the tokens of a kind that are due.
enum class TokenRemovalOption
{
    None,
    /// Morvane chooses one to remove.
    OneChoicePerRemovalPhase,
    AllPerRemovalPhase,
    OnePerNode,
};
}
