#pragma once

#include "cards/card_ref.h"
#include "dialogs/framework/dialog_question.h"

namespace Crovask::Gameplay
{
/// Shows for a moment a card that a player receives, reveals, discards or uses: face up only if whoever holds the
/// device may see it.
class CardAnimationDialog : public AnimatedDialog
{
    Q_OBJECT
    QML_NAMED_ELEMENT(CardAnimationDialogBase)
    /// The line that names the "{player}", and the one for a card that is nobody's.
    CROVASK_REQUIRED(QString, titleTextKey)
    CROVASK_REQUIRED(QString, unownedTitleTextKey)
    CROVASK_PROPERTY(int, timeSpentShowingCardMs, 5000)

    CROVASK_PROPERTY(QString, title)
    CROVASK_PROPERTY(int, seat, Core::NoSeat)
    CROVASK_PROPERTY(QVariant, card)
    CROVASK_PROPERTY(bool, faceUp)

public:
    /// How long after it has gone by itself a press is still taken as meant for it, and so does nothing.
    static constexpr Seconds PressesMeantForIt{0.6};

    using AnimatedDialog::AnimatedDialog;

    /// `player` may be null. Without an override a card is shown when its owner is a local human. With one, it is shown
    /// when the override is true or `HolderMaySeeHand` allows it.
    Task<> ShowDialog(const Core::Player* player, Core::CardRef card, const Core::GameState& state,
                      const Core::GameController& controller, std::optional<bool> overrideIsLocal = std::nullopt);

    /// The player has seen enough.
    Q_INVOKABLE void Skip() { _skipped = true; }

    /// Whether the person who holds the device may see the hand of a seat.
    std::function<bool(int seat)> HolderMaySeeHand = [](int) { return false; };

private:
    bool PassesViewerTest(const Core::Player* player, const Core::GameController& controller,
                          std::optional<bool> overrideIsLocal) const;
    Task<> Linger(bool faceUp);

    DialogQuestion<bool> _show{*this};
    bool _skipped = false;
};
}
