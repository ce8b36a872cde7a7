#pragma once

// The picks that prompts share. None asks for more than it offers, and with nothing to offer none opens a dialog.

#include "dialogs/cards/card_list.h"
#include "runtime/task.h"
#include "state/localisation.h"
#include "state/map/token_type.h"

namespace Crovask::Gameplay
{
using namespace Core;

class PlayerContext;

struct Choice
{
    std::string TitleKey;
    int MinSelectable = 1;
    int MaxSelectable = 1;
    /// For a choice of one card only.
    LocaleParams TitleParams{};
};

/// A carousel for a choice of one card, the multi-select dialog for more. Every card is shown face up. Gives positions
/// in `cards`, in the order of picking.
Task<std::vector<int>> RunMostAppropriateChoiceDialog(PlayerContext& context, CardList cards, Choice choice);

Task<CardRefs> PickCards(PlayerContext& context, CardRefs cards, Choice choice);
/// The one card that the rules insist on. They do not ask when there is none.
Task<CardRef> PickCard(PlayerContext& context, CardRefs cards, std::string titleKey, LocaleParams titleParams = {});
/// All the cards, in the order that the player gives them.
Task<CardRefs> OrderCards(PlayerContext& context, CardRefs cards);
/// The players are shown by their character sheets.
Task<Seats> PickPlayers(PlayerContext& context, PlayerList players, Choice choice);
/// Gives positions on the trail, the newest first. Its secrets are face up only when Morvane both chooses and holds the
/// device.
Task<std::vector<int>> PickTrailSpaces(PlayerContext& context, int seat, std::vector<HideoutPtr> spaces, Choice choice);
/// Null when there are no places.
Task<const CVKNode*> PickPlace(PlayerContext& context, int seat, std::string purpose, NodeList places,
                               TokenType tokenToPlace = TokenType::None);

/// The IDs as an answer carries them: the Null card's alone when nothing was picked.
std::vector<int> IdsOrDecline(const CardRefs& picked);

std::string DiscardTitleKey(int count);
}
