/*
 * Clears tokens in three stages: it lists those that may go, removes the ones that need no choice,
 * then puts one question to Morvane for each type that leaves by choice. The list is a copy, so
 * the board can lose tokens while the loop runs over it. `AskToRemoveToken` also serves other
 * callers and picks the node or connection action from the first token.
 */
#include "controller/flow/token_removal.h"

#include "actions/tokens/token_actions.h"
#include "ai/ai_delegate.h"
#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "controller/view_events.h"
#include "runtime/slot_map.h"
#include "state/game_state.h"
#include "state/sequences.h"

#include <algorithm>

namespace Crovask::Core
{
namespace
{
/// Node tokens and then connection tokens, each newest first.
std::vector<TokenPtr> RemovableTokens(const GameState& state)
{
    const CVKBlockingManager& board = state.BlockingManager;
    std::vector<TokenPtr> tokens;
    tokens.reserve(board.NodeBlockers().size() + board.ConnectionBlockers().size());
    const auto keepIfRemovable = [&](const auto& token) {
        if (token->CanBeRemoved(state))
            tokens.push_back(token);
    };
    // The order matters later: under `OnePerNode` the first token met on a node is the one that
    // goes.
    std::for_each(board.NodeBlockers().rbegin(), board.NodeBlockers().rend(), keepIfRemovable);
    std::for_each(board.ConnectionBlockers().rbegin(), board.ConnectionBlockers().rend(), keepIfRemovable);
    return tokens;
}

// The list is taken by value so that it lives in the coroutine's frame: the callbacks refer to it
// while the seat is still deciding.
template <typename Removal>
Task<> AskForRemoval(int seat, std::vector<TokenPtr> tokens, GameController& controller)
{
    const TokenType type = tokens.front()->Type();
    co_await controller.Decide<Removal>(
        seat, {.human = [&](IUIDelegate& view) { return view.ChooseRemoveToken(seat, type, tokens); },
               .computer = [&] { return AI::AIDelegate::ChooseRemoveToken(seat, type, tokens, controller); },
               .isOffered = [&](const Removal& removal) { return removal.TokenType == type; }});
}
}

Task<> AskToRemoveToken(int seat, std::vector<TokenPtr> tokens, GameController& controller)
{
    // `at` throws on an empty list, before a question is opened.
    return tokens.at(0)->AsNodeBlocker() ? AskForRemoval<RemoveNodeTokenAction>(seat, tokens, controller)
                                         : AskForRemoval<RemoveConnectionTokenAction>(seat, tokens, controller);
}

namespace
{
Task<> RemoveTokens(std::vector<TokenPtr> removable, GameState& state, GameController& controller)
{
    SlotMap<TokenType, std::vector<TokenPtr>> choices;
    std::vector<const CVKNode*> thinnedNodes;
    for (const TokenPtr& token : removable)
    {
        const TokenRemovalOption option = token->RemovalOption();
        const CVKNode* node = token->AsNodeBlocker() ? &token->AsNodeBlocker()->BlockedNode() : nullptr;
        if (option == TokenRemovalOption::OneChoicePerRemovalPhase)
            choices[token->Type()].push_back(token);

        // Two such tokens on one node: the first is removed and its node noted, the second finds
        // the node listed and stays. The list is shared by all types, so the node loses one token
        // in total, not one of each type. A connection token has no node and never qualifies.
        const bool isFirstOnNode = option == TokenRemovalOption::OnePerNode && node && !Contains(thinnedNodes, node);
        if (isFirstOnNode)
            thinnedNodes.push_back(node);
        else if (option != TokenRemovalOption::AllPerRemovalPhase)
            continue;
        state.BlockingManager.Remove(token);
        if (node)
            co_await controller.UIDelegate().RunTokenRemovedDialog(token->Type(), *node);
    }

    // Three waiting tokens of one type and one of another make two questions and not four. A type
    // with a single token is still asked about.
    for (const auto& [type, tokens] : choices)
    {
        UIEvents::OnStartTokenRemoval(type);
        co_await AskToRemoveToken(MorvaneSeat, tokens, controller);
        UIEvents::OnEndTokenRemoval(type);
    }
}
}

Task<> CheckTokensToRemove(GameState& state, GameController& controller)
{
    // Asked at every twilight, which mostly finds no token to take: that takes no frame.
    std::vector<TokenPtr> removable = RemovableTokens(state);
    if (removable.empty())
        return Task<>::Completed();
    return RemoveTokens(std::move(removable), state, controller);
}
}
