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
    return _question.Show([=, this] {
        _title = title;
        _description = description;
    });
}
}
