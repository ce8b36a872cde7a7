/*
 * Shows a title and a text until they are acknowledged. The public methods look up their texts
 * where they are given keys, and all end in `Show`, which also marks whether the notice is a view;
 * `CloseView` goes by that mark when it answers in the player's place.
 */
#include "dialogs/basic/ok_dialog.h"

namespace Crovask::Gameplay
{
Task<> OKDialog::ShowOkDialog(const std::string& titleKey, const std::string& descriptionKey,
                              const LocaleParams& descriptionParams)
{
    return ShowOkDialogPrelocalised(_localisation->GetText(titleKey),
                                    _localisation->GetText(descriptionKey, descriptionParams));
}

Task<> OKDialog::ShowOkDialog(const std::string& titleKey, const LocaleParam& titleParam,
                              const std::string& descriptionKey, const LocaleParams& descriptionParams)
{
    return ShowOkDialogPrelocalised(_localisation->GetText(titleKey, {titleParam}),
                                    _localisation->GetText(descriptionKey, descriptionParams));
}

Task<> OKDialog::ShowOkDialogPrelocalised(std::string title, std::string description)
{
    return Show(std::move(title), std::move(description), false);
}

Task<> OKDialog::ShowViewNotice(const std::string& titleKey, const std::string& descriptionKey)
{
    return Show(_localisation->GetText(titleKey), _localisation->GetText(descriptionKey), true);
}

void OKDialog::CloseView()
{
    // The mark outlives the notice that set it, so the pending check is needed as well: without
    // it, a call after the player's press would answer a question that has already ended.
    if (_showsView && _question.IsPending())
        _question.Answer(true);
}

Task<> OKDialog::Show(std::string title, std::string description, bool isView)
{
    return _question.Show([=, this] {
        _title = title;
        _description = description;
        _showsView = isView;
    });
}
}
