#pragma once

#include "engine/objects/component.h"
#include "engine/objects/property.h"
#include "engine/services.h"

namespace Crovask::App
{
class IPlayerPrefs;
}

namespace Crovask::Online
{
class INetService;
}

namespace Crovask::FrontEnd
{
class CvkGameResultsService;

class ResultsDialog : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_PROPERTY(bool, hunterVictory)

public:
    /// Out of the game's room, if it had one; then to the credits after the first game that is finished, and to the
    /// main menu after every other.
    Q_INVOKABLE void Quit();

protected:
    void OnCreated() override;

private:
    Engine::Injected<App::IPlayerPrefs> _playerPrefs;
    Engine::Injected<CvkGameResultsService> _resultsService;
    Engine::Injected<Online::INetService> _online;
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
