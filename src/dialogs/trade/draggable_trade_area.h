#pragma once

#include "dialogs/basic/dialog_warning_icon.h"
#include "dialogs/drag/draggable_card_area.h"

namespace Crovask::Gameplay
{
/// One hunter's hand in a trade. It warns of each hand limit that its cards exceed.
class DraggableTradeArea : public DraggableHandArea
{
    Q_OBJECT
    QML_NAMED_ELEMENT(DraggableTradeAreaBase)
    CROVASK_REQUIRED(Crovask::Gameplay::DialogWarningIcon*, warningIcon)
    CROVASK_PROPERTY(QString, ownerText)

public:
    using DraggableHandArea::DraggableHandArea;

    void SetAreaOwner(const Core::Player& owner) override;
    void Clear() override;

    bool HasActiveWarnings() const { return _warningIcon->HasActiveWarnings(); }

protected:
    void OnContentChanged() override;

private:
    void WarnIfOver(size_t held, int limit, const std::string& kindKey);
    LocaleParam OwnerName() const;
};
}
