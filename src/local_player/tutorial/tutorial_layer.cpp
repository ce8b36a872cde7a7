#include "local_player/tutorial/tutorial_layer.h"

#include "app/storage/storage.h"
#include "content/game_content.h"
#include "engine/objects/objects.h"
#include "engine/selection/selectable.h"
#include "game_screen/events/ui_events.h"
#include "game_screen/hud/character/player_hud.h"
#include "game_screen/map/map_view.h"
#include "game_screen/map/picking/map_selectables.h"
#include "local_player/scene/game_launcher.h"
#include "local_player/scene/game_view.h"
#include "local_player/tutorial/lesson_library.h"
#include "local_player/tutorial/view_tracks.h"

namespace Crovask::Gameplay
{
using namespace Tutorials;

namespace
{
/// How often the arrow looks again for what it points at, which may move.
constexpr double TargetRefresh = 0.25;
}

TutorialLayer::~TutorialLayer() = default;

void TutorialLayer::OnCreated()
{
    TutorialController::Hooks hooks{
        .AskYesNo = [this](std::string key) { return _view->dialogs()->YesNo().ShowDialog(key); },
        .StartLessonAfresh = [this](const std::string& lesson) { _launcher->StartLesson(lesson); },
        .FindLesson = [this](const std::string& lesson) { return _lessons->Find(lesson); },
    };
    _controller = std::make_unique<TutorialController>(*_storage, _director, _trigger, std::move(hooks));
    _switches = std::make_unique<LoadTutorialSignalReceiver>(_director, [this](const std::string& lesson) {
        const TutorialAsset* found = _lessons->Find(lesson);
        return found ? found->MasterTimeline : nullptr;
    });
    _director.SetBehaviourFactory([this](const ViewClip& clip) { return MakeViewBehaviour(clip, *_view, *_content); });
}

void TutorialLayer::Begin(const std::string& lesson)
{
    _lesson = lesson;
    if (!lesson.empty())
        _controller->LoadTutorial(_lessons->Find(lesson));
}

void TutorialLayer::OnEnabled()
{
    _controller->SetClickSoundGroup(clickSoundGroup().toStdString());
    _controller->Enable(nullptr);
    _refused = _controller->ActionRefused.Subscribe([this] { _refusals = refusals() + 1; });
    _combat += UIEvents::CombatStart.Subscribe([this] { _inCombat = true; });
    _combat += UIEvents::CombatEnd.Subscribe([this] { _inCombat = false; });
    _inputClip = _director.InputClipEntered.Subscribe([this](const InputClip& clip) {
        // Each of the clip's buttons goes on once, and then none of them does.
        auto connections = std::make_shared<std::vector<QMetaObject::Connection>>();
        for (auto* button : Engine::FindAllBelow<Engine::Selectable>(_view))
        {
            if (std::ranges::find(clip.Buttons, button->objectName().toStdString()) == clip.Buttons.end())
                continue;
            connections->push_back(connect(button, &Engine::Selectable::clicked, this, [connections] {
                for (const QMetaObject::Connection& connection : *connections)
                    QObject::disconnect(connection);
                TutorialEvents::RequestContinue();
            }));
        }
    });
}

void TutorialLayer::OnDisabled()
{
    _inputClip.Reset();
    _refused.Reset();
    _combat.Clear();
    _controller->Disable();
    _director.TutorialStop();
}

void TutorialLayer::Update(double deltaTime)
{
    _director.Tick(deltaTime);
    _sinceLook += deltaTime;
    Refresh();
}

void TutorialLayer::Refresh()
{
    // Also when no note is up: a step that holds the portraits may be the last, and the game plays on after it. Only
    // a change is passed on, since each call also takes the portrait's press away until the next change of seat.
    const bool blocked = _director.PortraitsBlocked();
    auto* hud = _view->hud()->playerHud();
    if (hud && blocked != _portraitsBlocked)
        hud->SetIsBlockedInTimeline(blocked);
    _portraitsBlocked = blocked;
    const MessageClip* note = _controller->CurrentTutorial() ? _director.CurrentMessage() : nullptr;
    if (!note)
    {
        _shown = false;
        return;
    }

    const QString text = QString::fromStdString(_localisation->GetText(note->Text));
    const bool isNew = message() != text;
    _message = text;
    std::string title;
    for (const SectionClip& section : _director.Sections())
        if (section.Covers(note->Start))
            title = section.Title;
    _heading = title.empty() ? std::string() : _localisation->GetText(title);
    _progress = _localisation->GetText("tutorial_step",
                                       {{"{n}", std::to_string(note->Step)}, {"{m}", std::to_string(note->Steps)}});
    _waitsForContinue = _controller->WaitsForContinueInput();
    _playing = _director.IsTutorialRunning();
    _canStepBack = _director.SectionCount() > 1;
    _shown = true;

    if (isNew || _sinceLook >= TargetRefresh)
    {
        _sinceLook = 0;
        _target = FindTarget(note->Point);
    }
}

QRectF TutorialLayer::FindTarget(const std::string& point) const
{
    if (point.empty())
        return {};
    const auto place = [this](QQuickItem* item) {
        return item->mapRectToItem(const_cast<TutorialLayer*>(this), item->boundingRect());
    };
    if (point.starts_with("city:"))
    {
        for (auto* city : Engine::FindAllBelow<MapLocationSelectable>(_view->map()))
            if (city->Location().Name == point.substr(5))
                return place(city);
        return {};
    }
    if (point.starts_with("region:"))
    {
        for (auto* region : Engine::FindAllBelow<MapRegionSelectable>(_view->map()))
            if (region->Region().Name == point.substr(7))
                return place(region);
        return {};
    }
    const QString name = QString::fromStdString(point);
    for (QQuickItem* item : Engine::FindAllBelow<QQuickItem>(_view))
        if (item->objectName() == name && item->isVisible() && item->width() > 0)
            return place(item);
    return {};
}
}
