#include "local_player/tutorial/tutorial_layer.h"

#include "app/storage/storage.h"
#include "content/game_content.h"
#include "dialogs/combat/combat_board_ui.h"
#include "dialogs/framework/animated_dialog.h"
#include "engine/objects/objects.h"
#include "engine/selection/selectable.h"
#include "engine/selection/selection.h"
#include "game_screen/cards/card_template.h"
#include "game_screen/events/ui_events.h"
#include "game_screen/figures/character_animation_controller.h"
#include "game_screen/hud/character/player_hud.h"
#include "game_screen/hud/game_hud.h"
#include "game_screen/map/labels/map_node_labels.h"
#include "game_screen/map/map_view.h"
#include "game_screen/map/picking/map_navigation.h"
#include "game_screen/map/picking/map_selectables.h"
#include "game_screen/map/pieces/map_piece.h"
#include "local_player/scene/game_launcher.h"
#include "local_player/scene/game_view.h"
#include "local_player/tutorial/lesson_library.h"
#include "local_player/tutorial/view_tracks.h"
#include "ui_toolkit/controls/control.h"

namespace Crovask::Gameplay
{
using namespace Tutorials;

namespace
{
/// How often the arrow looks again for what it points at, which may move.
constexpr double TargetRefresh = 0.25;

// Where a note may stand, in stage units: between the trail and the hand and the action bar, and between the seals and
// the piles.
constexpr double NoteTop = 110;
constexpr double NoteBottomRoom = 190;
constexpr double NoteLeft = 110;
constexpr double NoteRightRoom = 140;
constexpr double NoteSearchStep = 30;
constexpr double WidestNote = 680;
constexpr double NarrowestNote = 440;
constexpr double NarrowingStep = 120;
constexpr double CombatNoteTop = 4;
/// Beside an open dialog, with the board dimmed behind it, in place of the room kept for the seals and the piles.
constexpr double DimmedSideRoom = 4;
/// Between the trail, with the badges under its cards, and a note below it; and between a note and the hand.
constexpr double TrailGap = 8;
/// How far a card of the hand rises under the pointer, as the hand draws it.
constexpr double HandCardLift = 12;
// The arrow beside the ring round what a note points at, as TutorialLayer.qml draws them.
constexpr double RingMargin = 10;
constexpr double ArrowSize = 40;
constexpr double ArrowGap = 6;
}

QQuickItem* FindPointed(const GameView& view, const std::string& point)
{
    if (point.empty())
        return nullptr;
    if (point.starts_with("city:"))
    {
        for (auto* city : Engine::FindAllBelow<MapLocationSelectable>(view.map()))
            if (city->Location().Name == point.substr(5))
                return city;
        return nullptr;
    }
    if (point.starts_with("region:"))
    {
        for (auto* region : Engine::FindAllBelow<MapRegionSelectable>(view.map()))
            if (region->Region().Name == point.substr(7))
                return region;
        return nullptr;
    }
    const QString name = QString::fromStdString(point);
    for (QQuickItem* item : Engine::FindAllBelow<QQuickItem>(const_cast<GameView*>(&view)))
        if (item->objectName() == name && item->isVisible() && item->width() > 0)
            return item;
    return nullptr;
}

QRectF PlaceArea(const GameView& view, const QQuickItem& place)
{
    if (const auto* region = qobject_cast<const MapRegionSelectable*>(&place))
    {
        QRectF name({}, region->titleSize());
        name.moveCenter(place.boundingRect().center());
        return name;
    }
    QRectF area = place.boundingRect();
    const auto* location = qobject_cast<const MapLocationSelectable*>(&place);
    const MapNodeUIElement* label = location ? view.map()->Labels().LabelOf(location->Location()) : nullptr;
    if (label && label->nameplate()->isVisible())
        area |= place.mapRectFromItem(label->nameplate(), label->nameplate()->boundingRect());
    return area;
}

std::vector<QQuickItem*> OfferedPlaces(const GameView& view)
{
    std::vector<QQuickItem*> places;
    for (MapSelectable* offered : view.map()->Navigation().Offered())
        if (qobject_cast<MapLocationSelectable*>(offered) || qobject_cast<MapRegionSelectable*>(offered))
            places.push_back(offered);
    return places;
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
    _selected = Engine::Selection::Current().Changed.Subscribe(
        [this](Engine::Selectable* selected) { LetGoOfTheWaysOut(selected); });
    _combat += UIEvents::CombatStart.Subscribe([this] { _inCombat = true; });
    _combat += UIEvents::CombatEnd.Subscribe([this] { _inCombat = false; });
    // The game plays on under a note that waits to be read, and what it shows meanwhile is the player's to answer: held
    // shut behind the note until Go On, its answers took no press. A note that came after the dialog is about it, and
    // stays.
    _dialogs += UIEvents::DialogOpened.Subscribe([this](bool blocks, QQuickItem* dialog) {
        // One dialog often follows another, as a card's "now in play" follows the card, before the note is back.
        const bool aside =
            !_standsAsideFor.empty() || (_director.CurrentMessage() && _controller->WaitsForContinueInput());
        if (blocks && aside && std::ranges::find(_standsAsideFor, dialog) == _standsAsideFor.end())
            _standsAsideFor.push_back(dialog);
        // The note makes room for it at once, rather than at its next look.
        _sinceLook = TargetRefresh;
    });
    _dialogs += UIEvents::DialogClosed.Subscribe([this](bool, QQuickItem* dialog) {
        std::erase(_standsAsideFor, dialog);
        _sinceLook = TargetRefresh;
    });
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
    _selected.Reset();
    _combat.Clear();
    _dialogs.Clear();
    _standsAsideFor.clear();
    _controller->Disable();
    _director.TutorialStop();
}

/// While the note waits for an action, the game's controls take the keys, and the selection comes to the note's Back or
/// Skip only when the player steers to it: handed there by a pointer that the note came in under, or by a dialog or a
/// note that closed, one Enter meant for the game would leave the section.
void TutorialLayer::LetGoOfTheWaysOut(Engine::Selectable* selected)
{
    if (!selected || selected->focusSteered() || _controller->WaitsForContinueInput() ||
        !Engine::IsWithin(selected, this))
        return;
    if (selected->objectName() != "tutorialBack" && selected->objectName() != "tutorialSkip")
        return;
    Engine::Selection& selection = Engine::Selection::Current();
    Engine::Selectable* instead = nullptr;
    // Whoever uses keys still has a place to start from.
    if (selection.IsNavigating())
        for (Engine::Selectable* control : selection.Navigable())
            if (!Engine::IsWithin(control, this) && selection.Admits(*control))
            {
                instead = control;
                break;
            }
    selection.Select(instead);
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
    // Once the player has done what the note asks, it has nothing more to say until the next step, and would only
    // stand over the dialogs that the action opens on its way.
    // Nor does it stand over the game's menu and its questions, which are drawn below it.
    if (!note || _controller->AwaitedUnderWay() || !_standsAsideFor.empty() || _controller->GamePaused())
    {
        _shown = false;
        return;
    }

    const QString text = QString::fromStdString(_localisation->GetText(note->Text));
    const bool isNew = message() != text;
    if (isNew)
        _noteWidth = WidestNote;
    _message = text;
    std::string title;
    const std::vector<SectionClip>& sections = _director.Sections();
    std::optional<std::size_t> at;
    for (std::size_t index = 0; index < sections.size(); ++index)
        if (sections[index].Covers(note->Start))
        {
            title = sections[index].Title;
            at = index;
        }
    _heading = title.empty() ? std::string() : _localisation->GetText(title);
    _progress = _localisation->GetText("tutorial_step",
                                       {{"{n}", std::to_string(note->Step)}, {"{m}", std::to_string(note->Steps)}});
    _waitsForContinue = _controller->WaitsForContinueInput();
    _playing = _director.IsTutorialRunning();
    // The director's sections form a ring, but the game under the lesson does not go round with them: back from the
    // first section, or on from the last, would leave notes that speak of a board that is not there. Nor does it go
    // back or on with them: where a jump would leave out or repeat what the game must do, the notes that follow would
    // wait for a move that the game is not asking for, and turn away the one that it is.
    _canStepBack = at && *at > 0 && !_director.BackRepeatsTheGame();
    _canSkip = at && *at + 1 < sections.size() && !_director.SkipPassesTheGame();

    if (isNew || _sinceLook >= TargetRefresh)
    {
        _sinceLook = 0;
        if (isNew)
            LayOutNote();
        _target = FindTarget(note->Point);
        double placedFor = noteWidth();
        std::optional<QPointF> place = PlaceNote(isNew);
        // A note that had to narrow looks again at once for its new size, rather than at its next look from a place
        // found for the wider one.
        while (noteWidth() < placedFor)
        {
            placedFor = noteWidth();
            LayOutNote();
            place = PlaceNote(isNew);
        }
        _asideForDialog = !place;
        if (place)
        {
            _notePlace = *place;
            PlaceArrow(FindPointed(*_view, note->Point));
        }
    }
    _shown = !_asideForDialog;
}

/// The note's columns and rows lay out their text before the next frame, and until then the note has the size of the
/// one before it: a new note is laid out at once, so that its first place is found for its own size.
void TutorialLayer::LayOutNote()
{
    for (QQuickItem* note : Engine::FindAllBelow<QQuickItem>(this))
        if (note->objectName() == "tutorialNote")
        {
            // Those within first, as each is as large as what it holds.
            const std::vector<QQuickItem*> items = Engine::Subtree(note);
            for (QQuickItem* item : std::views::reverse(items))
                item->ensurePolished();
        }
}

QRectF TutorialLayer::FindTarget(const std::string& point) const
{
    QQuickItem* item = FindPointed(*_view, point);
    return item ? item->mapRectToItem(const_cast<TutorialLayer*>(this), item->boundingRect()) : QRectF();
}

namespace
{
/// What a place of the note would cover, worst first: an open dialog, then anything else that must be seen, then the
/// pieces on the map.
struct Covered
{
    std::ptrdiff_t Dialogs = 0;
    std::ptrdiff_t Seen = 0;
    std::ptrdiff_t Pieces = 0;

    bool HidesWhatMustBeSeen() const { return Dialogs > 0 || Seen > 0; }
    auto operator<=>(const Covered&) const = default;
};
}

/// An open dialog is never covered, title and all: where no place beside it holds even the narrowest note, the note
/// stands aside until it closes, as it does for one that the game opens under it. Nor does the note cover what it
/// points at or what its step offers on the map, and it covers as few of the pieces as it can, so that the hunter just
/// placed stays in sight; it narrows when it must. Of equally good places it keeps the one it has, and a note that
/// waits to be read keeps it outright, so that Go On stays under the pointer that went to it: it makes way only for
/// something that must be seen and has come in under it since, and never while the pointer rests on it. Over a combat
/// it looks first at the top of the board, and then anywhere on it, leaving clear what the combat board shows.
std::optional<QPointF> TutorialLayer::PlaceNote(bool fresh)
{
    const QSizeF size = noteSize();
    const double centred = (width() - size.width()) / 2;
    const QRectF screen = boundingRect();
    const auto shown = [&](QQuickItem* item) {
        return item->mapRectToItem(const_cast<TutorialLayer*>(this), item->boundingRect()).intersected(screen);
    };
    // The combat board covers the screen, and the note may stand anywhere on it that leaves clear what is read there.
    const bool combat = inCombat();
    // The trail and its badges stand above every note, as the dialogs do.
    double top = combat ? CombatNoteTop : NoteTop;
    if (const QRectF trail = TrailArea(); !trail.isEmpty() && !combat)
        top = std::max(top, trail.bottom() + TrailGap);
    std::vector<QRectF> clear = combat ? InSightInCombat() : AlwaysInSight();
    if (!target().isEmpty())
        clear.push_back(target());
    // As each stands once it has opened, from the frame on which it begins to fade in: it grows into its place.
    std::vector<QRectF> dialogs;
    for (QQuickItem* item : Engine::FindAllBelow<QQuickItem>(_view->dialogs()))
        if (item->objectName() == "dialogBody" && item->isVisible())
        {
            QRectF frame = shown(item);
            if (item->scale() > 0)
            {
                const QPointF middle = frame.center();
                frame.setSize(frame.size() / item->scale());
                frame.moveCenter(middle);
            }
            dialogs.push_back(frame.intersected(screen));
        }
    // Other dialogs stand in the middle of the screen, with their answers below their text: the note keeps to the top,
    // unless the step waits for a pick on the map, which comes first.
    const auto open = Engine::FindAllBelow<AnimatedDialog>(_view->dialogs());
    const auto blocks = [](const AnimatedDialog* dialog) { return dialog->IsOpen() && !dialog->doesNotBlockInput(); };
    // The map, and what it offers, lies behind the combat board.
    const std::vector<QQuickItem*> offered = combat ? std::vector<QQuickItem*>() : OfferedPlaces(*_view);
    if (!combat && offered.empty() && std::ranges::count_if(open, blocks) > std::ssize(dialogs))
        return QPointF(centred, top);
    for (QQuickItem* place : offered)
        if (const QRectF rect = place->mapRectToItem(this, PlaceArea(*_view, *place)).intersected(screen);
            !rect.isEmpty())
            clear.push_back(rect);
    // While a region's cities are offered, the way back to the regions is one of the answers too.
    for (auto* control : Engine::FindAllBelow<Engine::Selectable>(_view->map()))
        if (control->objectName() == "backToRegions" && control->isVisible() && !combat)
            clear.push_back(shown(control));
    // A pin has no size of its own: what is seen of it is its head and its needle.
    std::vector<QRectF> pieces;
    for (MapPiece* piece : combat ? std::vector<MapPiece*>() : Engine::FindAllBelow<MapPiece>(_view->map()))
        if (const QRectF rect = piece->mapRectToItem(this, piece->childrenRect()).intersected(screen);
            piece->shown() && !rect.isEmpty())
            pieces.push_back(rect);

    // The hand's cards stand higher than the action bar, as high as they rise under the pointer.
    double lowest = height() - (combat ? CombatNoteTop : NoteBottomRoom);
    if (!combat)
        for (QQuickItem* item : Engine::FindAllBelow<QQuickItem>(_view))
            if (const QRectF card = shown(item);
                item->objectName().startsWith(u"handCard") && item->isVisible() && !card.isEmpty())
                lowest = std::min(lowest, card.top() - HandCardLift - TrailGap);
    const auto spotsFor = [&](QSizeF note) {
        const double middle = (width() - note.width()) / 2;
        const double bottom = std::max(top, lowest - note.height());
        // While a dialog is open the board behind it is dimmed, and the seals and the piles are not what is read.
        const bool dimmed = !dialogs.empty();
        const double left = combat ? CombatNoteTop : dimmed ? DimmedSideRoom : NoteLeft;
        const double rightRoom = combat ? CombatNoteTop : dimmed ? DimmedSideRoom : NoteRightRoom;
        const double right = std::max(left, width() - note.width() - rightRoom);
        std::vector<QPointF> spots{{middle, top}, {middle, bottom}};
        // What lies high on the screen is best left clear from below.
        if (!combat && !target().isEmpty() && target().center().y() < height() * 0.45)
            std::swap(spots[0], spots[1]);
        // Failing those, the nearest place between them that leaves all clear.
        std::vector<QPointF> between;
        for (double y = top; y <= bottom; y += NoteSearchStep)
            for (double x = left; x <= right; x += NoteSearchStep)
                between.emplace_back(x, y);
        const QPointF first = spots.front();
        std::ranges::sort(between, std::less{},
                          [&](QPointF spot) { return std::tuple(QLineF(spot, first).length(), spot.y(), spot.x()); });
        spots.insert(spots.end(), between.begin(), between.end());
        return spots;
    };
    const auto cost = [&](QPointF spot, QSizeF note) {
        const QRectF area(spot, note);
        const auto covered = [&](const std::vector<QRectF>& rects) {
            return std::ranges::count_if(rects, [&](const QRectF& rect) { return rect.intersects(area); });
        };
        return Covered{.Dialogs = covered(dialogs), .Seen = covered(clear), .Pieces = covered(pieces)};
    };
    const auto bestFor = [&](QSizeF note, const std::vector<QPointF>& spots) {
        return *std::ranges::min_element(spots, std::less{}, [&](QPointF spot) { return cost(spot, note); });
    };

    const std::vector<QPointF> spots = spotsFor(size);
    const QPointF best = bestFor(size, spots);
    const QPointF here = notePlace();
    if (waitsForContinue() && !fresh && screen.contains(QRectF(here, size)))
    {
        const Covered now = cost(here, size);
        if (noteHovered() || !now.HidesWhatMustBeSeen())
            return here;
        if (cost(best, size) < now)
            return best;
        if (noteWidth() > NarrowestNote)
            _noteWidth = std::max(NarrowestNote, noteWidth() - NarrowingStep);
        return here;
    }
    if (cost(best, size).Dialogs > 0)
    {
        // A narrower note is taller, never shorter: where even one as short as this finds no place, none is found.
        const QSizeF narrowest(std::min(size.width(), NarrowestNote), size.height());
        if (noteWidth() > NarrowestNote && cost(bestFor(narrowest, spotsFor(narrowest)), narrowest).Dialogs == 0)
            _noteWidth = NarrowestNote;
        return std::nullopt;
    }
    // Where no place leaves all clear, a narrower note may find one.
    if (cost(best, size).HidesWhatMustBeSeen() && noteWidth() > NarrowestNote)
        _noteWidth = std::max(NarrowestNote, noteWidth() - NarrowingStep);
    // The place it has may be none of these once the window has changed.
    const bool stays = std::ranges::find(spots, here) != spots.end() && cost(here, size) <= cost(best, size);
    return stays ? here : best;
}

QRectF TutorialLayer::TrailArea() const
{
    QQuickItem* trail = _view->hud() ? _view->hud()->trail() : nullptr;
    if (!trail || !trail->isVisible())
        return {};
    return trail->mapRectToItem(const_cast<TutorialLayer*>(this), trail->boundingRect()).intersected(boundingRect());
}

/// What the player reads whatever the note says: the line that says whose turn it is and what is asked, and the trail.
std::vector<QRectF> TutorialLayer::AlwaysInSight() const
{
    std::vector<QRectF> seen;
    // Only as far as its words go: the line is as wide as the bar, and the words are short.
    if (QQuickItem* status = FindPointed(*_view, "turnStatus");
        status && !status->property("text").toString().isEmpty())
    {
        const QRectF words(0, 0, std::min(status->width(), status->property("contentWidth").toDouble()),
                           status->height());
        seen.push_back(status->mapRectToItem(const_cast<TutorialLayer*>(this), words));
    }
    if (const QRectF trail = TrailArea(); !trail.isEmpty())
        seen.push_back(trail);
    return seen;
}

/// What the combat board shows that a note must leave clear: the notice that a combat has begun, the line that says
/// who must choose and what was shown, the cards played in its middle, face down or shown, the portraits of those who
/// fight, the strip of the showdown's outcome and the board's buttons, the way to the menu among them.
std::vector<QRectF> TutorialLayer::InSightInCombat() const
{
    const auto seenWhole = [](const QQuickItem* item) {
        for (; item; item = item->parentItem())
            if (!item->isVisible() || item->opacity() <= 0)
                return false;
        return true;
    };
    std::vector<QRectF> seen;
    const auto add = [&](QQuickItem* below, std::initializer_list<QStringView> names) {
        for (QQuickItem* item : Engine::FindAllBelow<QQuickItem>(below))
            if (std::ranges::find(names, QStringView(item->objectName())) != names.end() && seenWhole(item))
                seen.push_back(item->mapRectToItem(const_cast<TutorialLayer*>(this), item->boundingRect()));
    };
    add(_view, {u"combatStatus", u"combatShowdown", u"playCombatCard", u"finishSelectingHunters", u"pauseButton"});
    if (auto* board = Engine::FindBelow<CombatBoardUI>(_view))
    {
        for (CardTemplate* card : Engine::FindAllBelow<CardTemplate>(board))
            if (seenWhole(card))
                seen.push_back(card->mapRectToItem(const_cast<TutorialLayer*>(this), card->boundingRect()));
        for (CharacterAnimationController* figure : Engine::FindAllBelow<CharacterAnimationController>(board))
            if (seenWhole(figure))
                seen.push_back(figure->mapRectToItem(const_cast<TutorialLayer*>(this), figure->boundingRect()));
    }
    // The notices stand over the whole game, beside this layer.
    if (parentItem())
        add(parentItem(), {u"notice"});
    return seen;
}

/// The arrow stands on the side of the ring that faces the note, unless it would lie over what is always read, as the
/// turn's line just above an action button, or over another control, which a newcomer would take for the one meant;
/// then on the first side where it lies over none of that. Between the neighbours of the action bar, under the turn's
/// line, no side is left, and the ring alone shows what is meant.
void TutorialLayer::PlaceArrow(const QQuickItem* pointed)
{
    const QRectF ring = target().adjusted(-RingMargin, -RingMargin, RingMargin, RingMargin);
    const QRectF note(notePlace(), noteSize());
    const QPointF middle = ring.center() - QPointF(ArrowSize, ArrowSize) / 2;
    struct Side
    {
        QPointF Place;
        const char* Sign;
    };
    const Side above{{middle.x(), ring.top() - ArrowGap - ArrowSize}, "down"};
    const Side below{{middle.x(), ring.bottom() + ArrowGap}, "up"};
    const Side left{{ring.left() - ArrowGap - ArrowSize, middle.y()}, "right"};
    const Side right{{ring.right() + ArrowGap, middle.y()}, "left"};
    const bool noteBelow = note.center().y() > ring.center().y();
    const bool noteRight = note.center().x() > ring.center().x();
    const std::array sides{noteBelow ? below : above, noteRight ? right : left, noteRight ? left : right,
                           noteBelow ? above : below};
    std::vector<QRectF> seen = AlwaysInSight();
    // Over a combat, the line of who must choose stands just above the hand, where an arrow down at it would lie.
    if (inCombat())
        for (const QRectF& rect : InSightInCombat())
            if (!ring.contains(rect) && !rect.contains(target()))
                seen.push_back(rect);
    const auto seenWhole = [](const QQuickItem* item) {
        for (; item; item = item->parentItem())
            if (!item->isVisible() || item->opacity() <= 0)
                return false;
        return true;
    };
    // What the note points at may be a control, or lie within one, as a city on the map. A card is taken for what is
    // meant as readily as a button: an arrow down at Play this card from above would point at the chosen card.
    std::vector<QQuickItem*> others;
    for (UI::Control* control : Engine::FindAllBelow<UI::Control>(_view))
        others.push_back(control);
    for (CardTemplate* card : Engine::FindAllBelow<CardTemplate>(_view))
        others.push_back(card);
    for (QQuickItem* other : others)
        if (pointed && other != pointed && !Engine::IsWithin(other, pointed) && !Engine::IsWithin(pointed, other) &&
            seenWhole(other))
            seen.push_back(other->mapRectToItem(this, other->boundingRect()));
    const auto fits = [&](const Side& side) {
        const QRectF arrow(side.Place, QSizeF(ArrowSize, ArrowSize));
        return boundingRect().contains(arrow) && !arrow.intersects(note) &&
               std::ranges::none_of(seen, [&](const QRectF& rect) { return rect.intersects(arrow); });
    };
    const auto found = std::ranges::find_if(sides, fits);
    _arrowPlace = found == sides.end() ? sides.front().Place : found->Place;
    _arrowSign = found == sides.end() ? QString() : QString::fromLatin1(found->Sign);
}
}
