#pragma once

#include "front_end/screens/shell/menu_dialog.h"
#include "ui_toolkit/controls/zelvo_scroll_rect.h"

namespace Crovask::FrontEnd
{
/// "1st", "12th", "22nd".
std::string Ordinal(int rank);

/// A fixed column of score cards, whose cogs turn as it scrolls.
class LeaderboardDialog : public Dialog
{
    Q_OBJECT
    QML_NAMED_ELEMENT(LeaderboardDialogBase)
    CROVASK_REQUIRED(Crovask::UI::ZelvoScrollRect*, scrollRect)
    CROVASK_PROPERTY(int, scoreCardCount, 15)
    CROVASK_PROPERTY(int, scoreCardRankShowLimit, 4)
    /// In degrees.
    CROVASK_PROPERTY(double, cogRotation)

public:
    /// Empty for a card that has no badge.
    Q_INVOKABLE QString RankBadge(int cardIndex) const;

    Q_INVOKABLE void SliderUpButtonPressed() { ScrollBy(-0.1); }
    Q_INVOKABLE void SliderDownButtonPressed() { ScrollBy(0.1); }

private:
    void Update(double deltaTime) override;
    double ScrolledShare() const;
    void ScrollBy(double share);
};
}
