#pragma once

#include "engine/objects/component.h"

namespace Crovask::Tutorials
{
class TutorialDirector;
}

namespace Crovask::Gameplay
{
/// Lets a control or an animation of the scene play the lesson on; the director heeds it only for an identifier that it
/// has been told to accept, or for any while it has been told of none.
class TutorialResumeMessage : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT

public:
    using Component::Component;

    /// A null identifier is none.
    Q_INVOKABLE void SendResumeMessage(const QString& id);

protected:
    void Start() override;

private:
    void ReportMissingDirector() const;

    Tutorials::TutorialDirector* _tutorialDirector = nullptr;
};
}
