#pragma once

#include "dialogs/framework/animated_dialog.h"
#include "state/game_config.h"

#include <set>

namespace Crovask::Gameplay
{
/// Says which player on another machine, or which two trading players, the game is waiting for.
class NetWaitDialog : public AnimatedDialog
{
    Q_OBJECT
    QML_NAMED_ELEMENT(NetWaitDialogBase)
    /// Plain text: it holds the names that players gave themselves.
    CROVASK_PROPERTY(QString, description)

public:
    using AnimatedDialog::AnimatedDialog;

    void StartWaitingFor(int idx, const Core::Player& remotePlayer);
    void StartWaitingFor(int player1Idx, int player2Idx, const std::string& descriptionKey,
                         const LocaleParams& localeParams);

    /// Both do nothing unless the notice is waiting for exactly those seats.
    void StopWaitingFor(int idx) { StopWaitingFor(idx, idx); }
    void StopWaitingFor(int player1Idx, int player2Idx);

    /// The game cannot go on: the notice closes, and waits for nobody from now on.
    void StopWaitingForAll();

private:
    void Announce(std::string text);
    Task<> Reopen(std::string text, int notice);

    std::set<int> _awaitedSeats;
    /// None while a pair is awaited.
    std::optional<Core::PlayerConfig> _awaitingPlayerConfig;
    /// Counts starts and stops, so that a restart notices when it has been overtaken.
    int _notice = 0;
    bool _over = false;
};
}
