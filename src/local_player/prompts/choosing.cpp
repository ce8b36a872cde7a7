/*
 * Turns a list of cards, players, trail spaces or places into a dialog and gives back what was
 * picked. Cards and players go through `RunMostAppropriateChoiceDialog`, which answers with
 * positions; the callers map these back onto their own lists, so the list shown and the list
 * mapped must have the same order. `LimitsFor` keeps the limits within what is offered.
 */
#include "local_player/prompts/choosing.h"

#include "dialogs/game_dialogs.h"
#include "local_player/core/hot_seat.h"
#include "local_player/core/player_context.h"
#include "local_player/movement/map_picks.h"
#include "state/sequences.h"

namespace Crovask::Gameplay
{
namespace
{
/// The fewest and the most that can be picked from so many.
std::pair<int, int> LimitsFor(const Choice& choice, std::size_t offered)
{
    // The upper limit is settled first because it bounds the lower one. A choice of 2 to 3 from a
    // single card becomes exactly 1, and from no cards 0, for which no dialog opens.
    const int most = std::clamp(choice.MaxSelectable, 0, static_cast<int>(offered));
    return {std::clamp(choice.MinSelectable, 0, most), most};
}
}

Task<std::vector<int>> RunMostAppropriateChoiceDialog(PlayerContext& context, CardList cards, Choice choice)
{
    const auto [least, most] = LimitsFor(choice, cards.size());
    CardList picked;
    if (most > 1)
    {
        picked = co_await context.Dialogs.MultiselectChoice().ShowCardChoiceDialog(cards, choice.TitleKey, least, most);
    }
    else if (most == 1)
    {
        // The carousel can be cancelled only if picking nothing is allowed; a null card leaves
        // `picked` empty.
        if (const ICard* card = co_await context.Dialogs.Carousel().ShowCards(
                cards, choice.TitleKey, /*canCancel*/ least == 0, /*canSubmit*/ true, nullptr, choice.TitleParams))
            picked.push_back(card);
    }
    co_return Select(picked, [&](const ICard* card) { return IndexOf(cards, card); });
}

Task<CardRefs> PickCards(PlayerContext& context, CardRefs cards, Choice choice)
{
    const auto picks = co_await RunMostAppropriateChoiceDialog(context, CardsOf(cards, context.State()), choice);
    co_return Select(picks, [&](int position) { return cards.at(position); });
}

Task<CardRef> PickCard(PlayerContext& context, CardRefs cards, std::string titleKey, LocaleParams titleParams)
{
    // Both limits keep their default of 1, so the player cannot decline; an empty result means
    // that `cards` was empty.
    const CardRefs picked = co_await PickCards(context, cards, {.TitleKey = titleKey, .TitleParams = titleParams});
    Require(!picked.empty(), "There is no card to choose for {}", titleKey);
    co_return picked.front();
}

Task<CardRefs> OrderCards(PlayerContext& context, CardRefs cards)
{
    // Counted before `cards` is moved away. Equal limits make the player pick all of them, and the
    // order of picking is the result.
    const auto all = static_cast<int>(cards.size());
    return PickCards(context, std::move(cards), {"ui_choose_searched_encounter_resolve_order", all, all});
}

Task<Seats> PickPlayers(PlayerContext& context, PlayerList players, Choice choice)
{
    const CardList sheets =
        Select(players, [](const Player* player) -> const ICard* { return &player->CharacterSheet(); });
    const auto picks = co_await RunMostAppropriateChoiceDialog(context, sheets, choice);
    co_return Select(picks, [&](int position) { return players.at(position)->Seat; });
}

Task<std::vector<int>> PickTrailSpaces(PlayerContext& context, int seat, std::vector<HideoutPtr> spaces, Choice choice)
{
    const auto [least, most] = LimitsFor(choice, spaces.size());
    if (most == 0)
        co_return {};

    const GameState& state = context.State();
    const bool faceUp = seat == MorvaneSeat && context.Seat().CanPlayerSeeCurrentViewedPlayerHand(MorvaneSeat);
    const auto picked = co_await context.Dialogs.TrailChoice().ShowTrailChoiceDialog(
        choice.TitleKey, state, spaces, /*respectRevealedState*/ !faceUp, least, most);
    // Positions count along the whole trail, not within `spaces`: if the spaces at 1 and 4 are
    // offered and the second is picked, the result is 4. Sorting drops the order of picking.
    auto positions = Select(picked, [&](const HideoutPtr& space) { return IndexOf(state.LocationTrail, space); });
    std::ranges::sort(positions);
    co_return positions;
}

Task<const CVKNode*> PickPlace(PlayerContext& context, int seat, std::string purpose, NodeList places,
                               TokenType tokenToPlace)
{
    return context.Picks().PickCity(context.State().PlayerAt(seat), std::move(purpose),
                                    Select(places, &CVKNode::MetaData), tokenToPlace);
}

std::vector<int> IdsOrDecline(const CardRefs& picked)
{
    // The result holds at least one ID, which callers rely on when they take the first.
    return picked.empty() ? std::vector{NullCardID} : CardIdsOf(picked);
}

std::string DiscardTitleKey(int count)
{
    return count > 1 ? "ui_choice_discard_cards_title" : "ui_choice_discard_card_title";
}
}
