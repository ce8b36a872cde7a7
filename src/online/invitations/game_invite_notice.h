#pragma once

#include "app/social/friends_service.h"
#include "engine/objects/component.h"
#include "engine/objects/property.h"
#include "engine/services.h"
#include "front_end/screens/shell/menu_dialog.h"
#include "protocol/backend/backend_rules.h"
#include "state/localisation.h"

#include <deque>

namespace Crovask::App
{
class GameInviteService;
}

namespace Crovask::Online
{
/// The invitations of friends, on the player's side. While he is signed in and on the menus, his machine asks the
/// server for them now and then, and at once whenever one of `screens` comes to the front. Each is offered on those
/// screens in turn: "Join" makes it the invitation that the screens follow into the room, "Not Now" lets it go. An
/// offer that waits unanswered for too long goes by itself; so does one to the room that the player is in.
class GameInviteNotice : public Engine::Component
{
    Q_OBJECT
    QML_NAMED_ELEMENT(GameInviteNoticeBase)
    /// Where an invitation is offered.
    CROVASK_LIST(Crovask::FrontEnd::Dialog, screens)
    CROVASK_PROPERTY(bool, shown)
    /// "NAME invites you to a game".
    CROVASK_PROPERTY(QString, line)
    CROVASK_PROPERTY(QString, roomLine)

public:
    /// Seconds between two asks.
    static constexpr double AskEvery = 12;
    /// Seconds that an offer waits for an answer.
    static constexpr double OfferLifetime = 5 * 60;
    /// The most offers kept, as the server keeps invitations; a newer one pushes out the oldest.
    static constexpr std::size_t MaxOffers = Protocol::Backend::MaxPendingGameInvites;

    using Component::Component;

    Q_INVOKABLE void OnJoinPressed();
    Q_INVOKABLE void OnNotNowPressed();

    /// How often the server has been asked; for tests.
    int Asks() const { return _asks; }
    std::size_t Waiting() const { return _offers.size(); }

protected:
    void OnEnabled() override;

private:
    struct Offer
    {
        App::GameInvitation Invitation;
        double Age = 0;
    };

    void Update(double deltaTime) override;
    Task<> Ask();
    bool OnAScreen() const;
    std::string CurrentRoomKey() const;
    void ShowFront();

    Engine::Injected<App::IFriendsService> _friends;
    Engine::Injected<App::GameInviteService> _invites;
    Engine::Injected<ILocalisationService> _localisation;
    std::deque<Offer> _offers;
    double _sinceAsked = 0;
    bool _asking = false;
    bool _wasOnAScreen = false;
    int _asks = 0;
};
}
