#pragma once

#include "engine/objects/component.h"

namespace Crovask::App
{
class IPlatformService;
}

// Containers that show what they hold only in some builds, or to some people. Each decides once, when it is created.
namespace Crovask::UI
{
class EnvironmentSwitch : public Engine::Component
{
    Q_OBJECT
    QML_ANONYMOUS
    /// Names of platforms or of build environments, as their enumerations spell them.
    CROVASK_PROPERTY(QStringList, environments)
    CROVASK_PROPERTY(bool, activeInEnvironment, true)
    CROVASK_PROPERTY(bool, activeOtherwise, false)

protected:
    void ShowFor(std::string_view environment);
};

class PlatformSpecificComponent : public EnvironmentSwitch
{
    Q_OBJECT
    QML_ELEMENT

protected:
    void OnCreated() override;
};

class EnvironmentSpecificComponent : public EnvironmentSwitch
{
    Q_OBJECT
    QML_ELEMENT

protected:
    void OnCreated() override;
};

/// Shown in Development builds, and to the accounts that the publisher's settings list.
class DeveloperOnlyComponent : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT

protected:
    void OnCreated() override;

private:
    bool IsDeveloperSignedIn() const;

    Engine::Injected<App::IPlatformService> _platformService;
};

/// A key that shows and hides an item.
class SimpleCanvasToggle : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_REQUIRED(int, key)
    CROVASK_REQUIRED(QQuickItem*, canvas)

private:
    void Update(double deltaTime) override;
};

class CreditsDialog : public Engine::Component
{
    Q_OBJECT
    QML_NAMED_ELEMENT(CreditsDialogBase)

public:
    /// Leaves for the main menu.
    Q_INVOKABLE void Quit() const;
};
}
