#pragma once

#include "runtime/event.h"

namespace Crovask::LiveOps
{
class SelectableRank;

/// What the profile screens tell each other.
struct ProfileEvents
{
    /// A rank of the change-rank overlay has been switched on.
    static inline Event<SelectableRank&> RankSelected;

    static void OnRankSelect(SelectableRank& rank) { RankSelected.Raise(rank); }
};
}
