/*
 * Joins the prompt and display topics into one object through multiple inheritance. It adds no
 * prompts of its own: its part is to hold the player context and hand it to the topics through a
 * single override.
 */
#pragma once

#include "local_player/bars/turn_endings.h"
#include "local_player/combat/combat_view.h"
#include "local_player/core/confirmations.h"
#include "local_player/core/seat_changes.h"
#include "local_player/display/progress_display.h"
#include "local_player/hunter/hunter_status.h"
#include "local_player/hunter/trade_prompts.h"
#include "local_player/morvane/prey_prompts.h"
#include "local_player/morvane/trail_prompts.h"
#include "local_player/movement/movement_prompts.h"
#include "local_player/prompts/card_notices.h"
#include "local_player/prompts/card_play_prompts.h"
#include "local_player/prompts/hand_prompts.h"
#include "local_player/prompts/notices.h"
#include "local_player/prompts/target_prompts.h"
#include "local_player/prompts/token_prompts.h"

namespace Crovask::Gameplay
{
/// The game asks, a person answers: `IUIDelegate` on the game screen, put together from its topics.
class UIDelegate final : public SeatChanges,
                         public ProgressDisplay,
                         public TurnEndings,
                         public HunterStatus,
                         public MovementPrompts,
                         public CombatView,
                         public Notices,
                         public CardNotices,
                         public CardPlayPrompts,
                         public TargetPrompts,
                         public HandPrompts,
                         public TokenPrompts,
                         public TrailPrompts,
                         public PreyPrompts,
                         public TradePrompts,
                         public ConfirmationKeys
{
public:
    // The context is kept by reference and must outlive the delegate. The bases are constructed
    // before this member is bound, so none of their constructors may rely on Context().
    explicit UIDelegate(PlayerContext& context) : _context(context) {}

private:
    // Overrides this function for every base that declares it as virtual, so those topics all work
    // on the same context.
    PlayerContext& Context() const override { return _context; }

    PlayerContext& _context;
};
}
