/*
 * Turns the options of a card's effect into rows for the view, and waits for the index that
 * `Choose` passes on.
 */
#include "dialogs/choices/resolve_effect_choice_dialog.h"

#include "dialogs/cards/card_list.h"

namespace Crovask::Gameplay
{
Task<int> ResolveEffectChoiceDialog::ShowChoiceDialog(std::vector<Option> choices, std::string titleKey,
                                                      const Core::ICard& associatedCard)
{
    // Options and title are captured by value, the card only by address, so the card has to live
    // until this has run.
    return _question.Ask([=, this, shown = &associatedCard] {
        QVariantList rows;
        for (const Option& choice : choices)
        {
            const QString text = Engine::ToQString(_localisation->GetText(choice.TextKey));
            rows.push_back(QVariantMap{{"text", text}, {"usable", choice.Enabled}});
        }
        _title = _localisation->GetText(titleKey);
        _options = rows;
        _card = ToHandle(shown);
    });
}
}
