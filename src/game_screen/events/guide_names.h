#pragma once

namespace Crovask::Gameplay
{
/// The entries of the interactive guide. Each is recorded as read under its enumerator's name, so renaming one shows it
/// again to everybody.
enum class GuideName
{
    MoveAction,
    PassAction,
    ReserveTicketAction,
    RestAction,
    SearchAction,
    SpecialAction,
    SupplyAction,
    TradeAction,
    ZoomOptions,
    MorvaneRevealed,
    MorvaneHidden,
    InfluenceChanged,
    HideoutAdded,
    HideoutRevealed,
    EncounterMatured,
    LairCreated,
    OnDespairChanged,
    PhaseChanged,
};

/// The guide's preferences.
struct GuidePrefs
{
    static constexpr auto Enabled = "InteractiveGuideEnabled";
    static constexpr auto PlayedPrefix = "GuidePlayed_";
    /// True while no entry has been shown since the last reset.
    static constexpr auto Reset = "GuidesReset";
};
}
