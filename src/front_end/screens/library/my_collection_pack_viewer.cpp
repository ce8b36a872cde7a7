/*
 * Turns the index of a pack into what is shown for it: the pack itself, and a model of each card
 * it names, looked up in the content.
 */
#include "front_end/screens/library/my_collection_pack_viewer.h"

#include "content/game_content.h"
#include "game_screen/cards/card_template.h"

namespace Crovask::FrontEnd
{
void MyCollectionPackViewer::SelectPackInfo(int index)
{
    Require(index >= 0 && index < _packInfoList.size(), "There is no pack {}", index);
    _selectedPack = _packInfoList[index];

    QVariantList cards;
    for (const QString& name : _selectedPack->displayCards())
        cards.append(Gameplay::CardTemplate::Model(_content->Get<Core::CardData>(name.toStdString())));
    _cards = cards;
}
}
