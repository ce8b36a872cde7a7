#pragma once

#include "dialogs/basic/game_end_dialog.h"
#include "dialogs/basic/net_wait_dialog.h"
#include "dialogs/basic/ok_dialog.h"
#include "dialogs/basic/yes_no_dialog.h"
#include "dialogs/cards/card_animation_dialog.h"
#include "dialogs/cards/card_carousel_dialog.h"
#include "dialogs/cards/card_invoke_dialog.h"
#include "dialogs/choices/hideout_dialogs.h"
#include "dialogs/choices/multiselect_choice_dialog.h"
#include "dialogs/choices/resolve_effect_choice_dialog.h"
#include "dialogs/framework/deferred_dialog.h"
#include "dialogs/trade/drag_trade_dialog.h"
#include "dialogs/trade/trade_dialog.h"

#include <optional>

namespace Crovask::Core
{
class GameControllerRunner;
}

namespace Crovask::Gameplay
{
/// Every dialog of the game screen. The scene puts it in front of the map, the HUD and the combat board.
///
/// Those that a game may never open are made the first time they are asked for; the notices, the questions and the
/// card views, which others hold or which nearly every turn opens, stand from the start.
class GameDialogs : public Engine::Component
{
    Q_OBJECT
    QML_NAMED_ELEMENT(GameDialogsBase)
    CROVASK_REQUIRED(Crovask::Gameplay::OKDialog*, ok)
    CROVASK_REQUIRED(Crovask::Gameplay::YesNoDialog*, yesNo)
    CROVASK_REQUIRED(Crovask::Gameplay::NetWaitDialog*, netWait)
    CROVASK_REQUIRED(Crovask::Gameplay::DeferredDialog*, gameEnd)
    CROVASK_REQUIRED(Crovask::Gameplay::CardCarouselDialog*, carousel)
    CROVASK_REQUIRED(Crovask::Gameplay::DeferredDialog*, cardReceive)
    CROVASK_REQUIRED(Crovask::Gameplay::DeferredDialog*, cardReveal)
    CROVASK_REQUIRED(Crovask::Gameplay::DeferredDialog*, cardDiscard)
    CROVASK_REQUIRED(Crovask::Gameplay::DeferredDialog*, cardInvoke)
    CROVASK_REQUIRED(Crovask::Gameplay::DeferredDialog*, resolveEffectChoice)
    CROVASK_REQUIRED(Crovask::Gameplay::DeferredDialog*, multiselectChoice)
    CROVASK_REQUIRED(Crovask::Gameplay::DeferredDialog*, trailChoice)
    CROVASK_REQUIRED(Crovask::Gameplay::DeferredDialog*, lairs)
    CROVASK_REQUIRED(Crovask::Gameplay::DeferredDialog*, dragTrade)
    CROVASK_REQUIRED(Crovask::Gameplay::DeferredDialog*, carouselTrade)

public:
    using Component::Component;

    /// `holderMaySeeHand` tells whether the person who holds the device may see the hand of a seat.
    void Init(const Core::GameState& state, const std::function<bool(int seat)>& holderMaySeeHand);

    /// Adds the developer's panel, except in a public build. The runner must outlive the dialogs' use.
    void AttachDebugTools(Core::GameControllerRunner& runner);

    /// A trade that waits on the other machine stops waiting; given a seat, only if that seat is one of its traders.
    void EndTradeWaiting(std::optional<int> ofSeat = std::nullopt);

    /// Closes whatever is only being looked at, as before the device changes hands or a trade stands in front of
    /// everything. Questions stay.
    void CloseViews();

    OKDialog& Ok() const { return *_ok; }
    YesNoDialog& YesNo() const { return *_yesNo; }
    NetWaitDialog& NetWait() const { return *_netWait; }
    GameEndDialog& GameEnd() const { return _gameEnd->Get<GameEndDialog>(); }
    CardCarouselDialog& Carousel() const { return *_carousel; }
    CardAnimationDialog& CardReceive() const { return _cardReceive->Get<CardAnimationDialog>(); }
    CardAnimationDialog& CardReveal() const { return _cardReveal->Get<CardAnimationDialog>(); }
    CardAnimationDialog& CardDiscard() const { return _cardDiscard->Get<CardAnimationDialog>(); }
    CardInvokeDialog& CardInvoke() const { return _cardInvoke->Get<CardInvokeDialog>(); }
    ResolveEffectChoiceDialog& ResolveEffectChoice() const
    {
        return _resolveEffectChoice->Get<ResolveEffectChoiceDialog>();
    }
    MultiselectChoiceDialog& MultiselectChoice() const { return _multiselectChoice->Get<MultiselectChoiceDialog>(); }
    TrailChoiceDialog& TrailChoice() const { return _trailChoice->Get<TrailChoiceDialog>(); }
    LairDialog& Lairs() const { return _lairs->Get<LairDialog>(); }
    DragTradeDialog& DragTrade() const { return _dragTrade->Get<DragTradeDialog>(); }
    TradeDialog& CarouselTrade() const { return _carouselTrade->Get<TradeDialog>(); }
};
}
