/*
 * Words the rank badges of the leaderboard and ties the cogs' rotation and the buttons' steps to
 * the scrolled share of the list.
 */
#include "front_end/screens/leaderboard/leaderboard_dialog.h"

#include <algorithm>

namespace Crovask::FrontEnd
{
// Expects a rank of zero or more. 22 ends in 2 and gives "22nd"; 12 and 112 have a tens digit of 1
// and take "th".
std::string Ordinal(int rank)
{
    constexpr std::array suffixes{"th", "st", "nd", "rd"};
    const int digit = rank % 10;
    const bool isTeen = rank / 10 % 10 == 1;
    return fmt::format("{}{}", rank, suffixes.at(isTeen || digit > 3 ? 0 : digit));
}

QString LeaderboardDialog::RankBadge(int cardIndex) const
{
    // Indices count from zero: with a limit of 4, cards 0 to 3 show "1st" to "4th".
    return cardIndex < scoreCardRankShowLimit() ? Engine::ToQString(Ordinal(cardIndex + 1)) : QString();
}

void LeaderboardDialog::Update(double)
{
    constexpr double DegreesOverWholeList = 800;
    _cogRotation = DegreesOverWholeList * ScrolledShare();
}

double LeaderboardDialog::ScrolledShare() const
{
    // A list that fits its view has no range to divide by.
    return _scrollRect->Range() > 0 ? _scrollRect->Offset() / _scrollRect->Range() : 0;
}

void LeaderboardDialog::ScrollBy(double share)
{
    _scrollRect->ScrollToShare(std::clamp(ScrolledShare() + share, 0.0, 1.0));
}
}
