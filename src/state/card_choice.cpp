/*
 * Lists an added card's two fields for the archive under a fixed type name.
 */
#include "state/card_choice.h"

#include "runtime/archive.h"

namespace Crovask::Core
{
void AddedCard::Describe(Archive& archive)
{
    archive.Type("Crovask.Core.GameActions.UpdateCardCollectionAction+AddedCard");
    archive.Member("Card", Card);
    archive.Member("AddToTop", AddToTop);
}
}
