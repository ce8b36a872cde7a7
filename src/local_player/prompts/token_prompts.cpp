/*
 * Asks where a token is placed or which one is removed, and enqueues the answer as an action.
 * Tokens lie either on a node or on a connection, and the template of the type tells which, so
 * both prompts split on it. Placing offers spots that can still take the token, while removing
 * offers those that carry one and then looks up the token at the chosen spot.
 */
#include "local_player/prompts/token_prompts.h"

#include "actions/tokens/token_actions.h"
#include "actions/tokens/token_room.h"
#include "dialogs/game_dialogs.h"
#include "local_player/core/hot_seat.h"
#include "local_player/movement/map_picks.h"
#include "local_player/prompts/choosing.h"
#include "runtime/enum.h"
#include "state/events/player_events.h"
#include "state/sequences.h"

namespace Crovask::Gameplay
{
namespace
{
/// Null when there is no token of the type there.
const IToken* TokenOn(const CVKNode& node, TokenType type, const GameState& state)
{
    for (const auto& token : state.BlockingManager.NodeBlockers())
    {
        // Nodes are compared by address, so `node` must be the very object that the token refers
        // to, not a copy. If several tokens of the type lie there, the first one found is given.
        if (token->Type() == type && &token->BlockedNode() == &node)
            return token.get();
    }
    return nullptr;
}

const IToken* TokenOn(const CVKConnection& route, TokenType type, const GameState& state)
{
    for (const auto& token : state.BlockingManager.ConnectionBlockers())
    {
        // Here the token itself decides whether it covers the route, so no addresses are compared.
        if (token->Type() == type && token->Blocks(route))
            return token.get();
    }
    return nullptr;
}

// A plain function, not a coroutine: the token is read in full before it returns, so the reference
// need not outlive the call.
Task<> AnswerRemoval(PlayerContext& context, int seat, const IToken& token)
{
    if (const CVKNodeBlocker* onNode = token.AsNodeBlocker())
        return context.Enqueue(RemoveNodeTokenAction(seat, token.Type(), onNode->BlockedNode().ID));

    // A token that is no node blocker must be a connection blocker, as the pointer is used
    // unchecked.
    const CVKConnection& route = token.AsConnectionBlocker()->BlockedConnection();
    return context.Enqueue(
        RemoveConnectionTokenAction(seat, token.Type(), route.TypeOfConnection, route.NodeFrom, route.NodeTo));
}
}

Task<> TokenPrompts::ChoosePlaceToken(int idx, TokenType tokenType, NodeList filteredNodes, int tokenOnNodeCount)
{
    if (idx != Seat().PlayerIdx())
        co_await Seat().PassControlToPlayer(idx);

    // The template answers for the type without any such token being on the map.
    const IToken& kind = TokenTemplate(tokenType);
    // On this path `filteredNodes` and `tokenOnNodeCount` play no part: the choice comes from the
    // map's connections alone.
    if (kind.AsConnectionBlocker())
    {
        const CVKConnection* route = co_await PickRoute(idx, "select_purpose_connection_blocker", tokenType, false);
        co_return co_await Context().Enqueue(
            PlaceConnectionTokenAction(idx, route->NodeFrom, route->NodeTo, route->TypeOfConnection, tokenType));
    }

    // The caller's nodes are narrowed to those with room left. The result can be empty, which is
    // why it is checked before anybody is asked to pick.
    const NodeList places =
        Where(filteredNodes, [&](const CVKNode* node) { return HasRoomForToken(kind, *node, State()); });
    Require(!places.empty(), "There is no room for a {} token", EnumName(tokenType));
    const CVKNode* place = co_await PickPlace(
        Context(), idx, Context().Text("select_purpose_node_blocker", {TokenParam(tokenType)}), places, tokenType);
    co_await Context().Enqueue(PlaceNodeTokenAction(idx, place->ID, tokenType, tokenOnNodeCount));
}

Task<> TokenPrompts::ChooseRemoveToken(int idx, TokenType tokenType, std::vector<TokenPtr> tokens)
{
    // A lone token leaves nothing to choose, so the player is told of its removal and the answer
    // is sent without a change of seat. Otherwise `tokens` has done its work: the pick gathers its
    // candidates from the state by type.
    if (tokens.size() == 1)
    {
        const LocaleParam name = TokenParam(tokenType);
        co_await Dialogs().Ok().ShowOkDialog("ui_token_removed_title", name, "ui_last_token_removed", {name});
        co_return co_await AnswerRemoval(Context(), idx, *tokens.front());
    }

    if (idx != Seat().PlayerIdx())
        co_await Seat().SwitchToPlayer(idx, /*passControl*/ true);
    // The picked token is dereferenced at once. That relies on the pick offering only spots where
    // a token of the type lies.
    co_await AnswerRemoval(Context(), idx, *co_await PickTokenToRemove(idx, tokenType));
    // This comes after the removal has been enqueued and awaited, and only when Morvane removes a
    // token in his own phase.
    if (idx == MorvaneSeat && State().Turn.IsMorvanePhase())
        PlayerEvents::RefocusPlayer(State().MorvanePlayer());
}

Task<> TokenPrompts::RunTokenRemovedDialog(TokenType tokenType, const CVKNode& location)
{
    const LocaleParam name = TokenParam(tokenType);
    return Dialogs().Ok().ShowOkDialog("ui_token_removed_title", name, "ui_token_removed",
                                       {name, {"{location}", Context().NameOf(location)}});
}

Task<const IToken*> TokenPrompts::PickTokenToRemove(int idx, TokenType tokenType)
{
    const std::string purposeKey = "select_purpose_remove_token";
    // `true` keeps the roads and railways without such a token out of the choice, so that the
    // lookup finds one on the picked route.
    if (TokenTemplate(tokenType).AsConnectionBlocker())
        co_return TokenOn(*co_await PickRoute(idx, purposeKey, tokenType, true), tokenType, State());

    NodeList places;
    for (const CVKNode& node : State().Nodes())
    {
        if (TokenOn(node, tokenType, State()))
            places.push_back(&node);
    }
    Require(!places.empty(), "There is no {} token to remove", EnumName(tokenType));
    const std::string purpose = Context().Text(purposeKey, {TokenParam(tokenType)});
    co_return TokenOn(*co_await PickPlace(Context(), idx, purpose, places), tokenType, State());
}

Task<const CVKConnection*> TokenPrompts::PickRoute(int idx, std::string purposeKey, TokenType tokenType, bool withToken)
{
    Connections excludedRoads;
    Connections excludedRails;
    for (const CVKConnection& route : State().Pathfinding.GetAllConnections())
    {
        const bool hasToken = TokenOn(route, tokenType, State()) != nullptr;
        // A route is excluded when its state differs from the one wanted. With `withToken` true, a
        // road without the token is left out; with false, a road that has it is. Tokens of other
        // types make no difference, and sea routes go into neither list.
        if (route.TypeOfConnection != ConnectionType::Sea && hasToken != withToken)
            (route.TypeOfConnection == ConnectionType::Road ? excludedRoads : excludedRails).push_back(route.Data);
    }
    return Picks().PickConnection(State().PlayerAt(idx), Context().Text(purposeKey, {TokenParam(tokenType)}),
                                  excludedRoads, excludedRails);
}

std::string TokenPrompts::GetTokenTypeName(TokenType tokenType) const
{
    return Context().Text(GetTokenTypeKey(tokenType));
}

LocaleParam TokenPrompts::TokenParam(TokenType tokenType) const
{
    return {"{tokentype}", GetTokenTypeName(tokenType)};
}

std::string GetTokenTypeKey(TokenType tokenType)
{
    // Most types borrow the name of the card, while the storm has a key of its own. There is no
    // `default`, so a compiler that warns about switches can point out a type added later; `None`
    // falls through to the failure below.
    switch (tokenType)
    {
    case TokenType::Fog: return "card_name_Unnatural Fog";
    case TokenType::Consecrated: return "card_name_Consecrated Ground";
    case TokenType::Roadblock: return "card_name_Roadblock";
    case TokenType::Storm: return "token_type_storm";
    case TokenType::HeavenlyHost: return "card_name_Heavenly Host";
    case TokenType::None: break;
    }
    Fail<std::out_of_range>("GetTokenTypeName has not been implemented for {} tokens", EnumName(tokenType));
}
}
