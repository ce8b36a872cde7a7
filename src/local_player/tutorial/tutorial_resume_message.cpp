/*
 * Climbs from this item to the top of its tree, finds the lesson layer below that, and keeps the
 * layer's director for later resume requests, which log an error while there is none.
 */
#include "local_player/tutorial/tutorial_resume_message.h"

#include "engine/objects/objects.h"
#include "local_player/tutorial/tutorial_layer.h"
#include "runtime/log.h"

namespace Crovask::Gameplay
{
void TutorialResumeMessage::Start()
{
    QQuickItem* root = this;
    while (root->parentItem())
        root = root->parentItem();
    if (auto* layer = Engine::FindBelow<TutorialLayer>(root))
        _tutorialDirector = &layer->Director();
    else
        ReportMissingDirector();
}

void TutorialResumeMessage::SendResumeMessage(const QString& id)
{
    if (!_tutorialDirector)
        return ReportMissingDirector();
    // Null and empty differ here: an empty, non-null string is passed on as an identifier.
    _tutorialDirector->TutorialResume(id.isNull() ? std::nullopt : std::optional(id.toStdString()));
}

void TutorialResumeMessage::ReportMissingDirector() const
{
    Log::Error("{} cannot find the tutorial director", objectName().toStdString());
}
}
