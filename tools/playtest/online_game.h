#pragma once

#include "content/game_content.h"
#include "playtest/options.h"
#include "playtest/tally.h"

namespace Crovask::Playtest
{
/// Plays `--games` online games, each on `--online` machines of this one that meet through one server, and counts
/// them in the tally. Each machine is this program again, as a member.
void PlayOnlineGames(const Options& options, const GameContent& content, Tally& tally);

/// As one machine of such a game: plays it, and leaves in the meeting folder what it saw.
void PlayAsMember(const Options& options, const GameContent& content);
}
