#pragma once

#include "engine/objects/component.h"
#include "engine/objects/property.h"
#include "engine/services.h"
#include "online/chat/chat_window.h"

namespace Crovask::App
{
class IPlayerPrefs;
}

namespace Crovask::Online
{
class CvkRelayNetService;
class INetService;
class RoomChatChannel;
}

namespace Crovask::FrontEnd
{
class CvkGameResultsService;

class ResultsDialog : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_PROPERTY(bool, hunterVictory)
    /// The room's chat, after an online game.
    CROVASK_PROPERTY(Crovask::Online::ChatWindow*, chat)

public:
    explicit ResultsDialog(QQuickItem* parent = nullptr);
    ~ResultsDialog() override;

    /// Out of the game's room, if it had one; then to the credits after the first game that is finished, and to the
    /// main menu after every other.
    Q_INVOKABLE void Quit();

protected:
    void OnCreated() override;
    void Start() override;
    void OnDestroyed() override;

private:
    Engine::Injected<App::IPlayerPrefs> _playerPrefs;
    Engine::Injected<CvkGameResultsService> _resultsService;
    Engine::Injected<Online::INetService> _online;
    Engine::Injected<Online::CvkRelayNetService> _relay;
    std::unique_ptr<Online::RoomChatChannel> _chatChannel;
};

/// Shows one of its pages at a time, round and round.
class TabbedContentController : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_LIST(QQuickItem, contentViews)
    /// The object name of the page that shows.
    CROVASK_PROPERTY(QString, title)

public:
    Q_INVOKABLE void ChangeContentView(int indexChange);

protected:
    void OnCreated() override { ChangeContentView(0); }

private:
    qsizetype _index = 0;
};
}
