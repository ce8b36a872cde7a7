/*
 * Holds a played card on screen until it is acknowledged, and announces through `UIEvents` when it
 * has opened.
 */
#include "dialogs/cards/card_invoke_dialog.h"

#include "dialogs/cards/card_list.h"
#include "game_screen/events/ui_events.h"

namespace Crovask::Gameplay
{
Task<> CardInvokeDialog::ShowCardInvoke(const Core::ICard& card, std::string titleKey, LocaleParams titleParams)
{
    // Only the card's address is captured, so the card must still exist when the callback runs.
    return _question.Show([=, this, shown = &card] {
        _title = _localisation->GetText(titleKey, titleParams);
        _card = ToHandle(shown);
    });
}

void CardInvokeDialog::OnOpened()
{
    UIEvents::OnCardInvokedDialogCardShown();
}
}
