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
#include "dialogs/trade/drag_trade_dialog.h"
#include "dialogs/trade/trade_dialog.h"

namespace Crovask::Core
{
class GameControllerRunner;
}

namespace Crovask::Gameplay
{
/// Every dialog of the game screen. The scene puts it in front of the map, the HUD and the combat board.
class GameDialogs : public Engine::Component
{
    Q_OBJECT
    QML_NAMED_ELEMENT(GameDialogsBase)
    CROVASK_REQUIRED(Crovask::Gameplay::OKDialog*, ok)
    CROVASK_REQUIRED(Crovask::Gameplay::YesNoDialog*, yesNo)
    CROVASK_REQUIRED(Crovask::Gameplay::NetWaitDialog*, netWait)
    CROVASK_REQUIRED(Crovask::Gameplay::GameEndDialog*, gameEnd)
    CROVASK_REQUIRED(Crovask::Gameplay::CardCarouselDialog*, carousel)
    CROVASK_REQUIRED(Crovask::Gameplay::CardAnimationDialog*, cardReceive)
    CROVASK_REQUIRED(Crovask::Gameplay::CardAnimationDialog*, cardReveal)
    CROVASK_REQUIRED(Crovask::Gameplay::CardAnimationDialog*, cardDiscard)
    CROVASK_REQUIRED(Crovask::Gameplay::CardInvokeDialog*, cardInvoke)
    CROVASK_REQUIRED(Crovask::Gameplay::ResolveEffectChoiceDialog*, resolveEffectChoice)
    CROVASK_REQUIRED(Crovask::Gameplay::MultiselectChoiceDialog*, multiselectChoice)
    CROVASK_REQUIRED(Crovask::Gameplay::TrailChoiceDialog*, trailChoice)
    CROVASK_REQUIRED(Crovask::Gameplay::LairDialog*, lairs)
    CROVASK_REQUIRED(Crovask::Gameplay::DragTradeDialog*, dragTrade)
    CROVASK_REQUIRED(Crovask::Gameplay::TradeDialog*, carouselTrade)

public:
    using Component::Component;

    /// `holderMaySeeHand` tells whether the person who holds the device may see the hand of a seat.
    void Init(const Core::GameState& state, const std::function<bool(int seat)>& holderMaySeeHand);

    /// Adds the developer's panel, except in a public build. The runner must outlive the dialogs' use.
    void AttachDebugTools(Core::GameControllerRunner& runner);

    /// Closes whatever is only being looked at, as before the device changes hands or a trade stands in front of
    /// everything. Questions stay.
    void CloseViews();

    OKDialog& Ok() const { return *_ok; }
    YesNoDialog& YesNo() const { return *_yesNo; }
    NetWaitDialog& NetWait() const { return *_netWait; }
    GameEndDialog& GameEnd() const { return *_gameEnd; }
    CardCarouselDialog& Carousel() const { return *_carousel; }
    CardAnimationDialog& CardReceive() const { return *_cardReceive; }
    CardAnimationDialog& CardReveal() const { return *_cardReveal; }
    CardAnimationDialog& CardDiscard() const { return *_cardDiscard; }
    CardInvokeDialog& CardInvoke() const { return *_cardInvoke; }
    ResolveEffectChoiceDialog& ResolveEffectChoice() const { return *_resolveEffectChoice; }
    MultiselectChoiceDialog& MultiselectChoice() const { return *_multiselectChoice; }
    TrailChoiceDialog& TrailChoice() const { return *_trailChoice; }
    LairDialog& Lairs() const { return *_lairs; }
    DragTradeDialog& DragTrade() const { return *_dragTrade; }
    TradeDialog& CarouselTrade() const { return *_carouselTrade; }
};
}
