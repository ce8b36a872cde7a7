/*
 * Moves between the page of groups and one group's lessons, and starts the chosen lesson through
 * `LoadTutorial`. Opening the dialog begins reading the saves and closing it drops that reading,
 * unless a started lesson has already taken it.
 */
#include "front_end/screens/learn/learn_to_play_dialog.h"

#include "front_end/screens/learn/load_tutorial.h"
#include "local_player/tutorial/lesson_library.h"
#include "local_player/tutorial/tutorial_progress.h"
#include "state/localisation.h"

#include <QVariantMap>

namespace Crovask::FrontEnd
{
void LearnToPlayDialog::OnEnabled()
{
    Dialog::OnEnabled();
    _group = -1;
    // A player with many games would otherwise wait for them all to be read once he chooses a lesson.
    _loadTutorial->ReadSavesAhead();
}

void LearnToPlayDialog::OnDisabled()
{
    Dialog::OnDisabled();
    _loadTutorial->ForgetSaves();
}

void LearnToPlayDialog::OpenGroup(int group)
{
    // Loaded each time a list opens, so a lesson finished since then shows as done.
    const std::vector<std::string> done = Tutorials::TutorialProgress::Load(*_storage);
    QVariantList lessons;
    for (const Tutorials::TutorialAsset& lesson : _library->All())
    {
        if (static_cast<int>(lesson.Group) != group)
            continue;
        lessons.push_back(QVariantMap{
            {"name", QString::fromStdString(lesson.Name)},
            {"title", QString::fromStdString(_localisation->GetText(lesson.TitleKey()))},
            {"summary", QString::fromStdString(_localisation->GetText(lesson.SummaryKey()))},
            {"emblem", QString::fromStdString(lesson.Emblem)},
            {"done", std::ranges::find(done, lesson.Name) != done.end()},
        });
    }
    // The lessons are set before the group, so whatever reacts to the group finds its own list and
    // not the previous one.
    _lessons = lessons;
    _group = group;
}

void LearnToPlayDialog::StartLesson(const QString& name)
{
    if (!IsTransitioning())
        _loadTutorial->OnLoadTutorial(name.toStdString());
}

void LearnToPlayDialog::OnBackPressed()
{
    // Back leaves a group's list for the first page; only from there does the dialog's own
    // handling apply.
    if (group() >= 0)
        _group = -1;
    else
        Dialog::OnBackPressed();
}
}
