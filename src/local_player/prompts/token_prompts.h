#pragma once

#include "local_player/core/view_topic.h"

namespace Crovask::Gameplay
{
/// Where a token goes on the map, and which one leaves it.
class TokenPrompts : public virtual ViewTopic
{
public:
    Task<> ChoosePlaceToken(int idx, TokenType tokenType, NodeList filteredNodes, int tokenOnNodeCount) override;
    Task<> ChooseRemoveToken(int idx, TokenType tokenType, std::vector<TokenPtr> tokens) override;
    Task<> RunTokenRemovedDialog(TokenType tokenType, const CVKNode& location) override;

private:
    std::string GetTokenTypeName(TokenType tokenType) const;
    LocaleParam TokenParam(TokenType tokenType) const;
    /// Offers the roads and railways that carry a token of the type, or those that do not.
    Task<const CVKConnection*> PickRoute(int idx, std::string purposeKey, TokenType tokenType, bool withToken);
    Task<const IToken*> PickTokenToRemove(int idx, TokenType tokenType);
};

/// Throws for a type that names no token.
std::string GetTokenTypeKey(TokenType tokenType);
}
