#pragma once

#include "runtime/enum.h"
#include "state/fwd.h"

namespace Crovask::Core
{
enum class PlayerDebuggingOptions
{
    None = 0,
    MorvaneAlwaysVisible = 1,
    MorvaneReceivesFullDamage = 2,
    HunterReceivesFullDamage = 4,
    CharactersStartInAnyCity = 8,
};
CROVASK_FLAGS(PlayerDebuggingOptions);

/// Switches that bend the player rules for a developer.
class PlayerDebugging
{
public:
    using Options = PlayerDebuggingOptions;

    PlayerDebugging() = default;
    explicit PlayerDebugging(Options options) : _options(options) {}

    bool MorvaneAlwaysVisible() const { return OptionsEnabled(Options::MorvaneAlwaysVisible); }
    bool MorvaneReceivesFullDamage() const { return OptionsEnabled(Options::MorvaneReceivesFullDamage); }
    bool HunterReceivesFullDamage() const { return OptionsEnabled(Options::HunterReceivesFullDamage); }
    bool CharactersStartInAnyCity() const { return OptionsEnabled(Options::CharactersStartInAnyCity); }

    bool OptionsEnabled(Options optionsToCheck) const { return HasFlags(_options, optionsToCheck); }

    /// Announces the change on DebuggingEvents, even when the flags already had that value.
    void SetFlag(Options option, bool apply);

    void Describe(Archive& archive);

private:
    Options _options = Options::None;
};

/// Names the parts of a running game that the debug dialogs can edit.
struct GameDebugging
{
    enum class IntegerOptionMapping
    {
        Influence,
        Despair,
    };

    enum class CardCollectionMapping
    {
        Events,
        Items,
        RailTickets,
        Encounters,
    };
};

struct DebuggingConfiguration
{
    PlayerDebugging PlayerDebug;

    void Describe(Archive& archive);
};
}
