#pragma once

#include "engine/services.h"
#include "front_end/screens/shell/menu_dialog.h"

#include <QVariantList>

namespace Crovask::App
{
class IStorage;
}

namespace Crovask::Tutorials
{
class LessonLibrary;
}

namespace Crovask::FrontEnd
{
class LoadTutorial;

/// The lessons, in three groups: the game in general, the hunters' side and Morvane's. A group's list opens from the
/// first page, and a lesson from its list.
class LearnToPlayDialog : public Dialog
{
    Q_OBJECT
    QML_NAMED_ELEMENT(LearnToPlayDialogBase)
    /// -1 on the first page, else the group whose lessons are listed.
    CROVASK_PROPERTY(int, group, -1)
    /// The lessons of the group: name, title, summary, emblem and whether it has been finished.
    CROVASK_PROPERTY(QVariantList, lessons)

public:
    using Dialog::Dialog;

    Q_INVOKABLE void OpenGroup(int group);
    Q_INVOKABLE void StartLesson(const QString& name);
    void OnBackPressed() override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Injected<Tutorials::LessonLibrary> _library;
    Engine::Injected<LoadTutorial> _loadTutorial;
    Engine::Injected<App::IStorage> _storage;
    Engine::Injected<ILocalisationService> _localisation;
};
}
