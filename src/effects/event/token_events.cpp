// Events that put tokens on the map, or take them off.

#include "cards/effects/hunter_card_choice.h"
#include "controller/flow/token_removal.h"
#include "effects/card_effect.h"
#include "effects/effect_families.h"
#include "effects/hunter_steps.h"

namespace Crovask::Core::Cards::ResolveEffects
{
namespace
{
/// The card's player removes one token of a kind, whoever placed it.
struct RemoveTokenEventEffect final : CardEffect
{
    TokenType Token = TokenType::None;

    void Describe(Archive& archive) override { archive.Member("Token", Token); }

    Task<> Run(CardPlay play) const override
    {
        const CVKBlockingManager& board = play.State.BlockingManager;
        // Tokens on nodes and on connections are kept apart on the board. They are joined in a
        // local vector, so the filter below removes entries from this copy and leaves the board as
        // it is.
        std::vector<TokenPtr> tokens(board.NodeBlockers().begin(), board.NodeBlockers().end());
        tokens.insert(tokens.end(), board.ConnectionBlockers().begin(), board.ConnectionBlockers().end());
        std::erase_if(tokens, [&](const TokenPtr& token) { return token->Type() != Token; });
        // With no token of the kind on the map the card ends without asking anyone.
        if (!tokens.empty())
            co_await AskToRemoveToken(play.Seat(), tokens, play.Controller);
    }
};

/// Each hunter who shows the named item has the other effect resolved for him.
struct ConsecratedGroundEventEffect final : CardEffect
{
    // `FindItem` compares records by address, so this must point at the same record that the cards
    // in hand refer to.
    const ItemCardData* HeavenlyHostData = nullptr;
    std::unique_ptr<ICardResolveEffect> PlaceTokenEventEffect;

    void Describe(Archive& archive) override
    {
        RequiredRecord(archive, "HeavenlyHostData", HeavenlyHostData);
        RequiredRecord(archive, "PlaceTokenEventEffect", PlaceTokenEventEffect);
    }

    Task<> Run(CardPlay play) const override
    {
        for (const Player& hunter : play.State.Hunters())
        {
            // A hunter without the item is passed over without a prompt, and one with several
            // copies is asked about the first only.
            if (const auto host = FindItem(hunter, HeavenlyHostData, play.State))
                co_await OfferToShow(play, hunter.Seat, *host);
        }
        // The reveals are asked with `passBack` off, so this single call after the loop puts the
        // view on the card's player. It runs even when no hunter held the item.
        co_await play.View().SwitchToPlayer(play.Seat(), /*passControl*/ true, /*enableActionButtons*/ true,
                                            /*triggerAutoActions*/ true);
    }

    Task<> OfferToShow(CardPlay play, int seat, ItemCardRef host) const
    {
        co_await AskToReveal({seat, {host}, CardChoiceType::Item, 1, /*optional*/ true, /*passBack*/ false},
                             play.Controller);
        ItemCard& card = host.GetCard(play.State);
        // Showing the item is optional, and a refusal skips the placement. The nested effect gets
        // the seat of the hunter who showed it, but still the event card as its source.
        if (WasRevealed(card, play.SaveVersion()))
            co_await PlaceTokenEventEffect->Resolve({seat}, play.Card, play.State, play.Controller);
        // Done whether or not the card was shown, and only after the nested effect has finished.
        card.HideTemporarilyRevealed();
    }
};
}

void AddTokenEvents(TypeTable& table)
{
    table.AddByClassName<RemoveTokenEventEffect, ConsecratedGroundEventEffect>();
}
}
