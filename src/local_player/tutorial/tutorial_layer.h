#pragma once

#include "engine/services.h"
#include "local_player/scene/game_view.h"
#include "local_player/tutorial/tutorial_controller.h"

#include <QRectF>

namespace Crovask
{
class GameContent;
}

namespace Crovask::App
{
class IStorage;
}

namespace Crovask::Tutorials
{
class LessonLibrary;
}

namespace Crovask::Gameplay
{
class IGameLauncher;

/// What a note's `Point` names: a control by its object name, "city:Name" or "region:Name"; null when it is not shown.
QQuickItem* FindPointed(const GameView& view, const std::string& point);

/// The places on the map that the step offers to be picked, and that the note must therefore leave clear.
std::vector<QQuickItem*> OfferedPlaces(const GameView& view);
/// What of such a place must be seen, in its own units: a city's sign and its name where the map shows it, or all the
/// room that a region's name takes.
QRectF PlaceArea(const GameView& view, const QQuickItem& place);

/// The lesson over the game screen: its note, the arrow to what the note is about, and the ways to go on, step back
/// and skip. It plays the lesson that the game scene hands it, and stands idle in an ordinary game.
class TutorialLayer : public Engine::Component
{
    Q_OBJECT
    QML_NAMED_ELEMENT(TutorialLayerBase)
    CROVASK_REQUIRED(Crovask::Gameplay::GameView*, view)
    CROVASK_PROPERTY(bool, shown)
    CROVASK_PROPERTY(QString, message)
    CROVASK_PROPERTY(QString, heading)
    CROVASK_PROPERTY(QString, progress)
    /// The note waits for the player to go on; otherwise it waits for what it asks.
    CROVASK_PROPERTY(bool, waitsForContinue)
    /// The lesson is between two steps, and takes no press.
    CROVASK_PROPERTY(bool, playing)
    /// What the note points at, in this item's coordinates; empty for nothing.
    CROVASK_PROPERTY(QRectF, target)
    /// Counts the actions turned away, for a nudge.
    CROVASK_PROPERTY(int, refusals)
    /// There is a section before this note's to go back to, and going back replays nothing that the game has done.
    CROVASK_PROPERTY(bool, canStepBack)
    /// There is a section after it to skip to, and skipping passes over nothing that the game must still do.
    CROVASK_PROPERTY(bool, canSkip)
    /// The note's size, which its text decides, and where it stands, which what it must leave clear decides.
    CROVASK_PROPERTY(QSizeF, noteSize)
    CROVASK_PROPERTY(QPointF, notePlace)
    /// Where the arrow to what the note points at stands, and the way it points; no way where it has no room.
    CROVASK_PROPERTY(QPointF, arrowPlace)
    CROVASK_PROPERTY(QString, arrowSign, "down")
    /// At most: the window may leave less.
    CROVASK_PROPERTY(double, noteWidth, 680)
    /// The pointer rests on the note.
    CROVASK_PROPERTY(bool, noteHovered)
    /// The combat board is up, whose middle the note must leave clear.
    CROVASK_PROPERTY(bool, inCombat)
    /// Heard when the lesson takes the player's "go on"; empty for silence. Read when the layer is enabled.
    CROVASK_PROPERTY(QString, clickSoundGroup)

public:
    using Component::Component;
    ~TutorialLayer() override;

    /// Loads the lesson, if it is one, before the game that it goes with starts.
    void Begin(const std::string& lesson);
    Tutorials::TutorialController& Controller() const { return *_controller; }
    Tutorials::TutorialDirector& Director() { return _director; }

    Q_INVOKABLE void Continue() { _trigger.OnInputEventRecieved(); }
    /// Each does nothing where the note does not offer it.
    Q_INVOKABLE void Back()
    {
        if (canStepBack())
            _controller->ReturnToPreviousSection();
    }
    Q_INVOKABLE void Skip()
    {
        if (canSkip())
            _controller->SkipToNextSection();
    }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Update(double deltaTime) override;

private:
    std::unique_ptr<Tutorials::IClipBehaviour> MakeBehaviour(const Tutorials::ViewClip& clip);
    void Refresh();
    void LayOutNote();
    QRectF FindTarget(const std::string& point) const;
    /// Where the note stands; none while it stands aside for a dialog that leaves it no room.
    std::optional<QPointF> PlaceNote(bool fresh);
    void PlaceArrow(const QQuickItem* pointed);
    QRectF TrailArea() const;
    std::vector<QRectF> AlwaysInSight() const;
    std::vector<QRectF> InSightInCombat() const;
    void LetGoOfTheWaysOut(Engine::Selectable* selected);

    Engine::Injected<App::IStorage> _storage;
    Engine::Injected<Tutorials::LessonLibrary> _lessons;
    Engine::Injected<IGameLauncher> _launcher;
    Engine::Injected<ILocalisationService> _localisation;
    Engine::Injected<GameContent> _content;
    Tutorials::TutorialDirector _director;
    Tutorials::InputTrigger _trigger;
    std::unique_ptr<Tutorials::TutorialController> _controller;
    std::unique_ptr<Tutorials::LoadTutorialSignalReceiver> _switches;
    std::string _lesson;
    double _sinceLook = 0;
    /// As last passed to the HUD.
    bool _portraitsBlocked = false;
    Subscriptions _inputWhileEnabled;
    Subscription _inputClip;
    Subscription _refused;
    Subscriptions _combat;
    Subscription _selected;
    /// The game's dialogs that opened while the note waited to be read, which the note stands aside for.
    Subscriptions _dialogs;
    std::vector<QQuickItem*> _standsAsideFor;
    /// The note's last look found no room beside the dialogs that are open.
    bool _asideForDialog = false;
};
}
