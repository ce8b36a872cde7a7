/*
 * Compares two trades by what each side would end up with, and writes a trade out as text.
 */
#include "controller/trade/trade.h"

#include "state/sequences.h"

#include <fmt/ranges.h>

namespace Crovask::Core
{
namespace
{
template <typename Refs>
std::string Listed(const Refs& cards)
{
    return fmt::to_string(fmt::join(Select(cards, &CardRef::ToString), " & "));
}
}

bool Trade::HasSameHoldings(const Trade& other) const
{
    // Order within a list does not matter but the number of copies does: A, A, B matches B, A, A
    // but not A, B, B.
    const auto same = [&](auto list) { return std::ranges::is_permutation(this->*list, other.*list); };
    return same(&Trade::TraderOwnedItemCards) && same(&Trade::TraderOwnedEventCards) &&
           same(&Trade::TraderOwnedRailTickets) && same(&Trade::TradeeOwnedItemCards) &&
           same(&Trade::TradeeOwnedEventCards) && same(&Trade::TradeeOwnedRailTickets);
}

std::string Trade::ToString() const
{
    // Prints the offers, not the holdings that HasSameHoldings compares.
    return fmt::format("{}Trade proposed by {} offering {} / {} for {} / {}", TradedEventCards ? "Event " : "",
                       LastProposerIdx, Listed(TraderOfferedCards), Listed(TraderOfferedRailTickets),
                       Listed(TradeeOfferedCards), Listed(TradeeOfferedRailTickets));
}
}
