#include "playtest/tester.h"

#include "app/scene_loading/load_scene_data.h"
#include "app/storage/player_prefs.h"
#include "engine/selection/modal_scope.h"
#include "engine/selection/selection.h"
#include "engine/view/pan_zoom_camera.h"
#include "game_screen/notifications/notification_dialog_controller.h"
#include "liveops/client/live_ops_sso.h"
#include "liveops/screens/profile_dialog.h"
#include "liveops/screens/profile_friends.h"
#include "local_player/core/player_context.h"
#include "local_player/scene/game_scene.h"
#include "local_player/tutorial/tutorial_layer.h"
#include "online/core/networking_settings.h"
#include "online/core/notification_bar.h"
#include "online/core/relay_error_text.h"
#include "online/core/relay_net_service.h"
#include "online/entry/seat_return.h"
#include "online/lobby/lobby_dialog.h"
#include "online/room_setup/room_setup_dialog.h"
#include "playtest/inclinations.h"
#include "sim/online/own_server.h"
#include "state/localisation.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTcpServer>
#include <QThread>

#include <fstream>

namespace Crovask::Playtest
{
using Engine::Selectable;
namespace SceneNames = TimelineSceneLoading::SceneNames;

namespace
{
/// The longest that the game's own loop lets a frame be.
constexpr Seconds LongFrame{0.25};
/// The turns for which a lesson's note and the map stand still before it is judged: a second of the game's.
constexpr int NoteSettles = 4;

// In turns, each a look and then a press or a long frame. Sound games stay far below them.
constexpr int Patience = 600;
constexpr int LongestLog = 10'000;

// The odds against each whim, at each turn that offers it.
constexpr int QuitOdds = 20;
constexpr int PauseOdds = 150;
constexpr int CancelOdds = 40;
constexpr int DiversionOdds = 30;
constexpr int DoublePressOdds = 15;
constexpr int HasteOdds = 8;

// Online, on the wall clock: how long the others may take, and how long a line may be down, or back, before the bar
// must have said so.
constexpr qint64 OnlinePatience = 150'000;
// With a server stopped or a machine killed: the room holds a lost member's seat for 150 s before the computer takes
// it, and a line that cannot be won back is given up after 160 s; beyond those, and a margin, nothing comes.
constexpr qint64 FaultPatience = 220'000;
constexpr qint64 BarPatience = 6'000;
/// How long he reads the notice that the game cannot go on before he presses it.
constexpr Seconds FinalNoticeRead{4};
constexpr qint64 BarAfterwards = 25'000;
/// On the game's clock: the least that the notice of a room lost for good stands before it can take him out of the
/// game, so that what it says can be read.
constexpr Seconds ReadableNotice{0.3};
/// On the game's clock: how soon the title shows why the way back failed, once it has.
constexpr Seconds FailureShownWithin{2};
// The turns between two presses of a seat's claim, while the first is on its way.
constexpr int ClaimPatience = 40;
constexpr int RefreshTurns = 12;

/// On the game's clock: how soon the title says that a line which failed on the way back is being won back.
constexpr Seconds WinningBackShownWithin{1};

/// Counts the failures of the line, each as it comes: one may come and go between two looks.
class LineFailures final : public Online::IConnectionDelegate
{
public:
    using IConnectionDelegate::NetLog;
    void NetLog(int, Online::NotificationPriority) override { ++_count; }
    int Count() const { return _count; }

private:
    int _count = 0;
};

class Stuck : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// Tells apart the questions that one dialog asks, and the bars.
QString NameOfPicture(Selectable& pressed)
{
    const Engine::ModalScope* dialog = Engine::Selection::Current().TopModal();
    const QString title = dialog ? dialog->property("title").toString().section(' ', 0, 3) : QString();
    const QString kind = QString::fromLatin1(pressed.metaObject()->className()).section("::", -1).section('_', 0, 0);
    return NameOfForeground() + " " + (dialog ? title : kind == "ActionButton" ? Engine::NameOf(pressed) : kind);
}

/// The shown items of that type on the stage, in the order of the scene.
template <typename T>
void Collect(QQuickItem& item, std::vector<T*>& found)
{
    if (!item.isVisible())
        return;
    if (T* match = qobject_cast<T*>(&item))
        found.push_back(match);
    for (QQuickItem* child : item.childItems())
        Collect(*child, found);
}

template <typename T>
std::vector<T*> Shown(const Tests::Screen& screen)
{
    std::vector<T*> found;
    Collect(*screen.Stage().Window().contentItem(), found);
    return found;
}

/// The game's notices, while one of them is on the screen.
Gameplay::NotificationDialogController* NoticeShown(const Tests::Screen& screen)
{
    for (Gameplay::NotificationDialogController* notices : Shown<Gameplay::NotificationDialogController>(screen))
        if (const QQuickItem* notice = notices->findChild<QQuickItem*>("notice"); notice && notice->isVisible())
            return notices;
    return nullptr;
}

/// The row of the room set-up that is that seat's.
QVariantMap SeatRow(const Online::RoomSetupDialog& room, int seat)
{
    for (const QVariant& row : room.seatRows())
        if (row.toMap().value("seat").toInt() == seat)
            return row.toMap();
    return {};
}

/// An address on this machine where nothing listens.
std::string NowhereAddress()
{
    QTcpServer taken;
    Require<std::runtime_error>(taken.listen(QHostAddress::LocalHost), "No port is free on 127.0.0.1");
    return fmt::format("ws://127.0.0.1:{}", taken.serverPort());
}

/// What a bar says, and whether it asks to be closed; nothing when no bar speaks.
Online::NotificationBar* SpeakingBar(const Tests::Screen& screen)
{
    for (Online::NotificationBar* bar : Shown<Online::NotificationBar>(screen))
        if (!bar->message().isEmpty() && bar->alpha() > 0.5)
            return bar;
    return nullptr;
}
}

const char* NameOf(Ending ending)
{
    switch (ending)
    {
    case Ending::Finished: return "finished";
    case Ending::OutOfDays: return "out_of_days";
    case Ending::ToldAtTitle: return "told_at_title";
    case Ending::None: break;
    }
    return "none";
}

Ending ReadEnding(std::string_view word)
{
    for (const Ending ending : {Ending::Finished, Ending::OutOfDays, Ending::ToldAtTitle})
        if (word == NameOf(ending))
            return ending;
    return Ending::None;
}

Tester::Tester(const Options& options, std::int64_t seed, Journal& journal)
    : _options(options), _seed(seed), _journal(journal), _chance(~static_cast<std::uint64_t>(seed))
{}

std::optional<Sim::Outcome> Tester::Play()
{
    try
    {
        if (_options.Profile && _seed == _options.Seed)
            VisitProfileOnlineAndOff();
        Boot();
        SetUpGame();
        PlayUntilLeft();
        const Sim::Outcome outcome = _game->Left ? *_game->Left : _game->Position();
        if (outcome.IsFinished() && _game->Left)
            ReadResults();
        return outcome;
    }
    catch (const std::exception& failure)
    {
        _journal.Report(dynamic_cast<const Stuck*>(&failure) ? Fault::Stuck : Fault::Error, failure.what());
        _journal.Print(_game ? &_game->Screen() : nullptr, _game ? _game->Record() : nullptr);
        return std::nullopt;
    }
}

std::optional<Sim::Outcome> Tester::PlayLesson(const std::string& lesson, int group)
{
    try
    {
        Boot();
        WaitFor("the title screen", [&] { return _game->IsAt(SceneNames::MainMenu); });
        for (const char* step : {"closeWelcome", "menu_learn"})
        {
            if (Look().Find(step))
                Press(step);
        }
        Press(QString("learn%1").arg(std::array{"General", "Hunters", "Morvane"}.at(static_cast<size_t>(group))));
        Press(QString::fromStdString("lesson_" + lesson));
        WaitFor("the lesson", [&] { return _game->LiveScene() != nullptr; });

        bool done = false;
        const Subscription completed =
            Core::TutorialEvents::Completed.Subscribe([&](const std::string&, double) { done = true; });
        while (!done && !_game->Left)
        {
            FollowTheLesson();
            RequireProgress();
        }
        // No to the next lesson, and no to playing on: the lesson is left, and leaves no save. Whatever else the game
        // asks meanwhile is answered, but never with a yes to those two questions.
        while (!_game->Left)
        {
            const Sight sight = Look();
            Selectable* next = sight.Find("guideContinue");
            if (!next)
                next = sight.Find("dialog_no");
            if (!next)
                next = Inclinations(sight).Answer(_chance);
            if (next && !IsCalled(*next, "dialog_yes"))
                Use(*next);
            Wait();
            RequireProgress();
        }
        WaitFor("the main menu", [&] { return _game->IsAt(SceneNames::MainMenu); });
        return _game->Left;
    }
    catch (const std::exception& failure)
    {
        _journal.Report(dynamic_cast<const Stuck*>(&failure) ? Fault::Stuck : Fault::Error, failure.what());
        _journal.Print(_game ? &_game->Screen() : nullptr, _game ? _game->Record() : nullptr);
        return std::nullopt;
    }
}

Selectable* Tester::Pointed(const Sight& sight) const
{
    const Gameplay::GameScene* scene = _game->LiveScene();
    const Tutorials::MessageClip* note = scene ? scene->tutorial()->Director().CurrentMessage() : nullptr;
    if (!note || note->Point.empty() || note->Point.find(':') != std::string::npos)
        return nullptr;
    // Once the press has been made the map offers its places, and a second press would take them back.
    if (!Gameplay::OfferedPlaces(*scene->view()).empty())
        return nullptr;
    Selectable* control = sight.Find(QString::fromStdString(note->Point));
    return control && control->IsAvailable() ? control : nullptr;
}

/// What a note points at is, at some moment while it waits, on the screen and not under it; and once the note and the
/// map have stood still for a moment, no place that its step offers on the map lies under it, where it is on the
/// screen.
void Tester::CheckTheNote(const Gameplay::GameScene& scene, const Tutorials::MessageClip* note)
{
    if (note != _lastNote)
    {
        if (!_pointFault.empty())
            _journal.Report(Fault::Error, std::exchange(_pointFault, {}));
        _noteStill = 0;
        _pointSeen = false;
    }
    if (!note)
        return;

    Gameplay::TutorialLayer& layer = *scene.tutorial();
    const Gameplay::GameView& view = *scene.view();
    const auto* camera = Engine::FindBelow<Engine::PanZoomCamera>(view.map());
    const bool waiting = layer.shown() && !layer.Director().IsTutorialRunning();
    // The note finds its place a moment after the map has changed what it offers.
    const std::vector<QQuickItem*> offers = Gameplay::OfferedPlaces(view);
    const bool still = waiting && !(camera && camera->IsGliding()) && offers == std::exchange(_offers, offers);
    _noteStill = still ? _noteStill + 1 : 0;
    if (!waiting)
        return;

    const auto onStage = [](const QQuickItem& item) { return item.mapRectToScene(item.boundingRect()); };
    const QRectF screen = onStage(*_game->Screen().Stage().Window().contentItem());
    QRectF covered;
    for (const QQuickItem* item : Engine::FindAllBelow<QQuickItem>(&layer))
        if (item->objectName() == "tutorialNote")
            covered = onStage(*item);
    const auto fault = [&](const std::string& what) {
        return fmt::format("At {}x{}, the note \"{}\" {}", _options.Size.width(), _options.Size.height(), note->Text,
                           what);
    };

    if (!_pointSeen && !note->Point.empty() && !note->Point.starts_with("card:"))
    {
        const QQuickItem* pointed = Gameplay::FindPointed(view, note->Point);
        const QRectF rect = pointed ? onStage(*pointed) : QRectF();
        _pointFault = !screen.contains(rect)     ? fault(fmt::format("points at {}, never on the screen", note->Point))
                      : rect.intersects(covered) ? fault(fmt::format("covers {}, which it points at", note->Point))
                                                 : std::string();
        _pointSeen = _pointFault.empty();
    }
    if (_noteStill < NoteSettles)
        return;
    for (const QQuickItem* offered : offers)
    {
        const QRectF rect = offered->mapRectToScene(Gameplay::PlaceArea(view, *offered));
        if (screen.intersects(rect) && rect.intersects(covered))
            _journal.Report(Fault::Error, fault(fmt::format("covers {}, which its step offers",
                                                            Describe(const_cast<QQuickItem&>(*offered)))));
    }
}

/// A newcomer reads each note and goes on, presses what a note points at, and otherwise answers what the screen asks.
void Tester::FollowTheLesson()
{
    const Sight sight = Look();
    // With --shots, a picture of each note as a newcomer first sees it.
    const Gameplay::GameScene* scene = _game->LiveScene();
    const Tutorials::TutorialDirector* director = scene ? &scene->tutorial()->Director() : nullptr;
    const Tutorials::MessageClip* note = director ? director->CurrentMessage() : nullptr;
    if (_options.Shots && note && note != _lastNote)
        _journal.Illustrate(_game->Screen(), QString("Lesson %1 at %2")
                                                 .arg(QString::fromStdString(director->Timeline()->Name))
                                                 .arg(note->Start, 5, 'f', 2, '0'));
    if (scene)
        CheckTheNote(*scene, note);
    _lastNote = note;
    Selectable* next = sight.Find("guideContinue");
    if (!next)
        next = sight.Find("tutorialContinue");
    if (!next)
        next = Pointed(sight);
    if (!next)
    {
        const Inclinations inclinations(sight);
        next = inclinations.Answer(_chance);
        if (next && (IsCalled(*next, "tutorialBack") || IsCalled(*next, "tutorialSkip")))
            next = nullptr;
    }
    if (next)
        Use(*next);
    Wait();
}

std::filesystem::path Tester::DataFolder() const
{
    if (_options.AsMember && _options.AsMember->Data)
        return *_options.AsMember->Data;
    return _dataFolder.path().toStdString();
}

void Tester::Boot()
{
    _hands.reset();
    _game.emplace(DataFolder(), _options.Size, _seed);
    _hands = MakeHands(_options.Input, _game->Screen(), _chance);
}

/// Goes from the title screen, with or without its welcome, to the page that has the goal.
void Tester::OpenLocalGame(const QString& goal)
{
    WaitFor("the title screen", [&] { return _game->IsAt(SceneNames::MainMenu); });
    WaitFor("the way to " + goal.toStdString(), [&] {
        const Sight sight = Look();
        if (sight.Find(goal))
            return true;
        for (const char* step : {"closeNews", OneIn(2) ? "welcome_begin" : "closeWelcome", "menu_play", "localGame"})
        {
            if (Selectable* control = sight.Find(step))
            {
                Use(*control);
                break;
            }
        }
        return false;
    });
}

/// First against a crovask-server of its own, signed in with this device and then with an account that he makes; then
/// once more after that server has gone, when the sign-in fails.
void Tester::VisitProfileOnlineAndOff()
{
    {
        const Sim::Online::OwnServer server(_dataFolder.filePath("server"));
        Require<std::runtime_error>(!server.Address().empty(), "crovask-server did not start");
        App::DefaultPlayerPrefs prefs(_dataFolder.path().toStdString());
        prefs.SetString(Online::OnlineServerAddressKey, server.Address());
        prefs.Save();
        Boot();
        WaitFor("the title screen", [&] { return _game->IsAt(SceneNames::MainMenu); });
        AwaitServer("the sign-in", [&] { return _game->Screen().Find<LiveOps::LiveOpsSSO>().IsLoggedIn(); });
        VisitProfile(true);
    }
    Boot();
    VisitProfile(false);
}

void Tester::AwaitServer(const std::string& what, const std::function<bool()>& condition)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition())
    {
        Require<Stuck>(waited.elapsed() < 60'000, "Still waiting for {}", what);
        QThread::msleep(5);
        _game->Screen().StepBy(Seconds{0.02});
    }
}

/// Makes an account of this device's by typing into the registration form that the offer leads to.
void Tester::Register(const QString& email, const QString& name)
{
    Press("friendsSection");
    Press("acceptUpsell");
    const std::pair<const char*, QString> fields[]{{"registerEmail", email},
                                                   {"registerPassword", "ink-and-lantern"},
                                                   {"registerConfirm", "ink-and-lantern"},
                                                   {"registerName", name}};
    // Fields take no presses of the hands; a click puts the caret in them, whatever the device.
    for (const auto& [field, text] : fields)
    {
        _journal.Note(field);
        _game->Screen().Click(QString(field));
        _game->Screen().Type(text);
    }
    Press("submitForm");
    AwaitServer("the new account", [&] { return _game->Screen().Find<LiveOps::ProfileDialog>().HasAccount(); });
}

/// Past the welcome and the news that may stand over the title screen. The news comes when the server answers, and
/// may open just as "Profile" is pressed and take the press: he closes it and presses again, as a player would.
void Tester::OpenProfile()
{
    WaitFor("the profile", [&] {
        const Sight sight = Look();
        if (Selectable* sections = sight.Find("friendsSection"); sections && IsFullyShown(*sections))
            return true;
        for (const char* close : {"closeNews", "closeWelcome"})
        {
            if (Selectable* control = sight.Find(close); control && IsFullyShown(*control))
            {
                Use(*control);
                return false;
            }
        }
        if (Selectable* profile = sight.Find("profile"); profile && IsFullyShown(*profile))
            Use(*profile);
        return false;
    });
}

/// Every section, the offer of an account that stands before them while he has none, and back to the title.
void Tester::VisitProfile(bool registers)
{
    WaitFor("the title screen", [&] { return _game->IsAt(SceneNames::MainMenu); });
    OpenProfile();
    if (registers)
        Register("playtester@example.test", "Play Tester");
    const QString where = registers ? "online" : "offline";
    for (const char* section : {"friendsSection", "leaderboardSection", "challengesSection", "accountSection"})
    {
        Press(section);
        if (Look().Find("declineUpsell"))
        {
            _journal.Illustrate(_game->Screen(), QString("Profile %1 %2 offer").arg(section, where));
            Press(OneIn(2) ? "acceptUpsell" : "declineUpsell");
        }
        // What the server sends comes in its own time.
        AwaitServer("the section's answer", [waited = 0]() mutable { return ++waited > 25; });
        _journal.Illustrate(_game->Screen(), QString("Profile %1 %2").arg(section, where));
    }
    if (Look().Find("nextPage"))
        Press("nextPage");
    _journal.Illustrate(_game->Screen(), QString("Profile statistics %1").arg(where));
    Press("menu_back");
}

void Tester::SetUpGame()
{
    OpenLocalGame("huntersSide");
    if (_options.Sides != Humans::Morvane)
        Press("huntersSide");
    if (_options.Sides != Humans::Hunters)
        Press("morvaneSide");
    if (_options.Sides != Humans::Morvane && OneIn(3))
        Press(QString("nextHuman%1").arg(_chance.Range(1, Core::HunterCount)));
    for (const char* rule : {"setup_free_placement", "setup_rumours", "advanced_rules_lairs", "setup_powers"})
        if (!OneIn(3))
            Press(rule);
    Press("setup_start");
    WaitFor("the game", [&] { return _game->LiveScene() != nullptr; });
}

void Tester::PlayUntilLeft()
{
    while (!_game->Left && !IsOutOfDays())
    {
        TakeTurn();
        RequireProgress();
    }
}

bool Tester::IsOutOfDays() const
{
    const Gameplay::GameScene* scene = _game->LiveScene();
    return _options.Days && scene && scene->Runner()->State().Turn.DayNum > *_options.Days;
}

void Tester::TakeTurn()
{
    if (ReadsTheFinalNotice())
        return;
    const Sight sight = Look();
    if (HoldsStillForThePictures(sight))
        return;
    if (_seatListToShow && !NoticeShown(_game->Screen()))
        return ShowTheSeatList();
    if (sight.Find("pause_resume"))
        return LeavePause(sight);

    const Inclinations inclinations(sight);
    if (!PlayPrank(inclinations.Diversions))
    {
        Selectable* answer = inclinations.Answer(_chance);
        if (answer && Use(*answer) && OneIn(DoublePressOdds))
        {
            _journal.Note("again");
            _hands->PressAgain();
        }
    }
    // Now and then the next press comes while things are still moving.
    if (!OneIn(HasteOdds))
        Wait();
}

/// The notice that the room is gone for good stays until it is pressed, over a game that can no longer change: he reads
/// it a while, and the secrets watch goes on looking beneath it, before he presses it and leaves, whatever dialog of
/// the game stands open beneath it. False when there is no such notice.
bool Tester::ReadsTheFinalNotice()
{
    const Online::NotificationBar* bar = SpeakingBar(_game->Screen());
    const Online::CvkConnectionStatusMonitor* monitor = bar ? bar->Monitor() : nullptr;
    if (!monitor || !monitor->HasGivenUp() || !bar->closeVisible())
        return false;
    _journal.Note("(reads the final notice)");
    for (Seconds read{}; read < FinalNoticeRead; read += LongFrame)
    {
        Look();
        Wait();
    }
    IllustrateOnline("Online final notice");
    // As the bar is pressed once the line is back: it lies over every dialog of the game.
    if (const Online::NotificationBar* still = SpeakingBar(_game->Screen()); still && still->closeVisible())
        _game->Screen().Click(still->findChild<QQuickItem*>("closeNotice"));
    Wait();
    return true;
}

/// With pictures of a stopped server, two machines hold still while the line is down, so that the final notice is seen
/// over what a player may have open: the first in the pause, the second over a pile of discards. False when he plays.
bool Tester::HoldsStillForThePictures(const Sight& sight)
{
    if (!_options.Shots || !_options.StopServer || !_lineDown.isValid() || _member > 1)
        return false;
    if (_member == 0 && !sight.Find("pause_resume"))
    {
        _journal.Note("pause, for the picture of what the line's end leaves beneath it");
        _hands->Pause();
    }
    else if (_member == 1 && !Engine::Selection::Current().TopModal())
    {
        for (const char* pile : {"eventDiscards", "itemDiscards", "encounterDiscards"})
            if (Selectable* control = sight.Find(pile); control && control->IsAvailable() && IsFullyShown(*control))
            {
                Use(*control);
                break;
            }
    }
    Wait();
    return true;
}

/// With pictures, each notice of the game as it stands in full, once; after the one that the computer has taken a
/// seat, the list of players is pictured too.
void Tester::WatchTheNotices()
{
    if (!_options.Shots)
        return;
    const Gameplay::NotificationDialogController* notices = NoticeShown(_game->Screen());
    const QString said = notices ? notices->description() : QString();
    if (!notices || notices->findChild<QQuickItem*>("notice")->opacity() < 1 || !_noticesPictured.insert(said).second)
        return;
    IllustrateOnline("Online notice " + said.left(48));
    _seatListToShow = _seatListToShow || said.contains("computer");
}

/// Opens the chat, whose list of players says who plays each seat, pictures it and closes it again.
void Tester::ShowTheSeatList()
{
    _seatListToShow = false;
    Selectable* button = Look().Find("chatButton");
    if (!button || !button->IsAvailable() || !IsFullyShown(*button) || !Use(*button))
        return;
    Wait();
    Wait();
    IllustrateOnline("Online seat list");
    WaitFor("chatClose", [&] {
        const Sight sight = Look();
        Selectable* close = sight.Find("chatClose");
        return !close || (IsFullyShown(*close) && Use(*close));
    });
    Wait();
}

/// Does what a player may do at any moment, asked or not. False when it does nothing.
bool Tester::PlayPrank(const Controls& diversions)
{
    if (!diversions.empty() && OneIn(DiversionOdds))
    {
        Use(*_chance.Pick(diversions));
        return true;
    }
    const bool cancelled = OneIn(CancelOdds) && _hands->Cancel();
    const bool paused = !cancelled && OneIn(PauseOdds) && _hands->Pause();
    if (cancelled || paused)
        _journal.Note(cancelled ? "cancel" : "pause");
    return cancelled || paused;
}

void Tester::LeavePause(const Sight& sight)
{
    const bool isSaved = !_online && _logSize > 0 && !_game->LiveScene()->Runner()->Controller().EndGameCriteriaMet();
    if (isSaved && OneIn(QuitOdds))
        return QuitAndResume();
    Use(*sight.Find("pause_resume"));
    Wait();
}

void Tester::QuitAndResume()
{
    Press("pause_quit");
    Press("hud_quit_yes");
    WaitFor("the main menu", [&] { return _game->IsAt(SceneNames::MainMenu); });
    const Sim::Outcome left = _game->Left.value();
    if (OneIn(2))
    {
        _journal.Note("restart");
        Boot();
    }

    OpenLocalGame("save0");
    Press("save0");
    Press("load_resume");
    _secrets = {};
    WaitFor("the resumed game", [&] { return _game->LiveScene() != nullptr; });

    const Sim::Outcome resumed = _game->Position();
    if (resumed.FirstMismatch)
        _journal.Report(Fault::ReplayMismatch,
                        "On resuming, the hash differs at " + Sim::NameEntry(resumed.Record, *resumed.FirstMismatch));
    if (resumed.Record.ActionLog.Size() < left.Record.ActionLog.Size())
        _journal.Report(Fault::ReplayMismatch,
                        fmt::format("The game was quit after {} actions and resumed after {}",
                                    left.Record.ActionLog.Size(), resumed.Record.ActionLog.Size()));
}

void Tester::ReadResults()
{
    WaitFor("the results", [&] { return _game->IsAt("ResultsScene") && !Look().Available().empty(); });
    for (Seconds read{}; read < Seconds(4); read += LongFrame)
        Wait();
    Look();
    _journal.Illustrate(_game->Screen(), "ResultsScene");
}

void Tester::RequireProgress()
{
    const Core::PersistentGameState* record = _game->Record();
    const int size = record ? record->ActionLog.Size() : _logSize;
    if (_online)
    {
        // The others' turns take the time they take.
        if (size != std::exchange(_logSize, size) || !_sinceProgress.isValid())
            _sinceProgress.start();
        const qint64 patience = _options.StopServer || _options.KillClient ? FaultPatience : OnlinePatience;
        if (_lineDown.isValid())
            Require<Stuck>(_lineDown.elapsed() < patience,
                           "The line has been down for {} s, and the game has neither come back nor said that it "
                           "cannot go on",
                           patience / 1000);
        else
            Require<Stuck>(_sinceProgress.elapsed() < patience, "Nothing new has come into the game for {} s",
                           patience / 1000);
        Require<Stuck>(size < LongestLog, "There is no end in sight");
        return;
    }
    _idleTurns = size == std::exchange(_logSize, size) ? _idleTurns + 1 : 0;
    Require<Stuck>(_idleTurns < Patience, "Nothing that can be pressed leads on");
    Require<Stuck>(size < LongestLog, "There is no end in sight");
}

Sight Tester::Look()
{
    const Sight sight;
    _journal.Proofread(sight);
    if (const Gameplay::GameScene* scene = _game->LiveScene(); scene && scene->view()->Context().IsMounted())
        for (std::string& leak : _secrets.Look(sight, scene->view()->Context()))
            _journal.Report(Fault::Leak, std::move(leak));
    for (std::string& unreachable : _reach.Look(sight, Scheduler::Current().Now().count()))
        _journal.Report(Fault::Error, "A control cannot be reached: " + unreachable);
    // Taking a picture lets Qt delete items.
    return _journal.Print(&_game->Screen(), _game->Record()) ? Sight() : sight;
}

void Tester::Wait()
{
    _game->Screen().StepBy(LongFrame);
    if (_online)
    {
        // Lets the other machines have the cores, and their messages arrive.
        QThread::msleep(4);
        WatchTheLine();
    }
}

void Tester::WaitFor(const std::string& what, const std::function<bool()>& condition)
{
    QElapsedTimer waited;
    waited.start();
    for (int turn = 0; !condition(); ++turn)
    {
        Require<Stuck>(_online ? waited.elapsed() < OnlinePatience : turn < Patience, "Still waiting for {}", what);
        Wait();
    }
}

bool Tester::Use(Selectable& control)
{
    if (_options.Shots && IsFullyShown(control))
        _journal.Illustrate(_game->Screen(), NameOfPicture(control));
    const std::string name = Describe(control);
    const QPointer<Selectable> goal(&control);
    const bool reached = _hands->Use(control);
    // What he saw a moment ago may be gone or covered by what came since, as a dialog that the last press opened.
    const char* why = reached                ? ""
                      : !goal                ? ": it went"
                      : !goal->IsAvailable() ? ": it is no longer offered"
                      : _options.Input == Device::Pad && goal->navigation() == Selectable::Navigation::None
                          ? ": the pad passes it by"
                          : "";
    _journal.Note(reached ? name : "(cannot reach " + name + why + ")");
    return reached;
}

void Tester::Press(const QString& name)
{
    WaitFor(name.toStdString(), [&] {
        Selectable* control = Look().Find(name);
        return control && IsFullyShown(*control) && Use(*control);
    });
    Wait();
}
}

namespace Crovask::Playtest
{
std::optional<Sim::Outcome> Tester::PlayOnline(const Member& member, const RoomPlan& plan)
{
    _online = true;
    try
    {
        _seats = plan.Seats.at(static_cast<size_t>(member.Index));
        _member = member.Index;
        if (member.Revived)
            return ComeBack();
        {
            App::DefaultPlayerPrefs prefs(DataFolder());
            prefs.SetString(Online::OnlineServerAddressKey,
                            plan.Misdirected == member.Index ? NowhereAddress() : member.Relay);
            prefs.Save();
        }
        Boot();
        WatchTheWayOut();
        if (plan.Misdirected == member.Index)
            FindTheServer(member.Relay);
        if (plan.ByInvitation)
            Befriend(member, static_cast<int>(plan.Seats.size()));
        // Who comes in by an invitation waits for it on the title screen.
        if (!plan.ByInvitation || member.Index == 0)
            EnterLobby();
        if (member.Index == 0)
            MakeRoom(member, plan.IsPrivate);
        else if (plan.ByInvitation)
            AcceptInvitation();
        else
            JoinRoom(member, plan.IsPrivate);
        if (member.Index == 0 && plan.ByInvitation)
            InviteFriends(member, static_cast<int>(plan.Seats.size()));
        TakeSeats(_seats);
        if (plan.Talks.at(static_cast<size_t>(member.Index)))
            Say(QString("Evening, all. Machine %1 here.").arg(member.Index + 1));
        if (member.Index == 0)
            StartWhenAllAreSeated(plan);
        WaitFor("the game", [&] { return _game->LiveScene() != nullptr; });
        // The playtest troubles the lines only once the game is under way.
        std::ofstream(member.Meeting / fmt::format("started-{}", member.Index)) << "started\n";
        _sinceProgress.start();
        bool talked = false;
        while (!_game->Left && !IsOutOfDays())
        {
            TakeTurn();
            RequireProgress();
            if (!talked && plan.Talks.at(static_cast<size_t>(member.Index)) && _logSize > 4 * (member.Index + 1))
                talked = Say(OneIn(2) ? "Good hunting" : "<b>Watch</b> the east road");
        }
        const Sim::Outcome outcome = _game->Left ? *_game->Left : _game->Position();
        SeeHowItEnded(outcome);
        return outcome;
    }
    catch (const std::exception& failure)
    {
        _journal.Report(dynamic_cast<const Stuck*>(&failure) ? Fault::Stuck : Fault::Error, failure.what());
        _journal.Print(_game ? &_game->Screen() : nullptr, _game ? _game->Record() : nullptr);
        return std::nullopt;
    }
}

/// From the title screen, with or without its welcome, by "Online Game" and whatever the connection shows.
void Tester::EnterLobby()
{
    WaitFor("the title screen", [&] { return _game->IsAt(SceneNames::MainMenu); });
    WaitFor("the lobby", [&] {
        const Sight sight = Look();
        if (Selectable* create = sight.Find("createPublic"); create && IsFullyShown(*create))
            return true;
        // The pictures pass frames, after which what was seen may be gone: he looks again.
        if (sight.Find("stopConnecting"))
        {
            IllustrateOnline("Online connecting");
            return false;
        }
        for (const char* step : {"closeNews", "closeWelcome", "menu_play", "onlineGame", "dismissFailure"})
        {
            if (Selectable* control = sight.Find(step); control && IsFullyShown(*control))
            {
                Use(*control);
                break;
            }
        }
        return false;
    });
    // The room list comes in its own time.
    for (int frame = 0; frame < 4; ++frame)
        Wait();
    Look();
    const std::vector<Online::LobbyDialog*> lobby = Shown<Online::LobbyDialog>(_game->Screen());
    IllustrateOnline(!lobby.empty() && lobby.front()->rooms().isEmpty() ? "Online lobby empty" : "Online lobby");
}

void Tester::FindTheServer(const std::string& address)
{
    const App::IPlayerPrefs& prefs = _game->Screen().Services().Get<App::IPlayerPrefs>();
    const QString wrong =
        QString::fromStdString(prefs.GetString(Online::OnlineServerAddressKey, Online::DefaultOnlineServerAddress));
    WaitFor("the title screen", [&] { return _game->IsAt(SceneNames::MainMenu); });
    WaitFor("the failure to reach " + wrong.toStdString(), [&] {
        const Sight sight = Look();
        if (Selectable* dismiss = sight.Find("dismissFailure"); dismiss && IsFullyShown(*dismiss))
            return true;
        for (const char* step : {"closeNews", "closeWelcome", "menu_play", "onlineGame"})
        {
            if (Selectable* control = sight.Find(step); control && IsFullyShown(*control))
            {
                Use(*control);
                break;
            }
        }
        return false;
    });
    const QString failure = Look().Texts().filter(wrong).join('\n');
    if (failure.isEmpty() || !failure.contains("Settings"))
        _journal.Report(Fault::Error, fmt::format("The failure to reach the server names neither {} nor the setting "
                                                  "that changes it",
                                                  wrong.toStdString()));
    IllustrateOnline("Online failure");
    Press("dismissFailure");
    Press("menu_back");
    WaitFor("the title screen", [&] { return _game->IsAt(SceneNames::MainMenu); });
    Press("menu_settings");

    // The online tab is the last; its buttons are the tabs' own, which a pad turns with the page buttons.
    QQuickItem* tab = nullptr;
    WaitFor("the settings' online tab", [&] {
        Look();
        for (QQuickItem* item : Shown<QQuickItem>(_game->Screen()))
            if (item->property("modelData").toString() == "Online" && item->property("index").toInt() == 3)
                tab = item;
        return tab != nullptr;
    });
    _journal.Note("the Online tab");
    _game->Screen().Click(tab);
    WaitFor("serverAddress", [&] { return Look().Find("serverAddress") != nullptr; });
    IllustrateOnline("Settings online");
    _journal.Note("type " + address + " into serverAddress");
    _game->Screen().Click(QString("serverAddress"));
    _game->Screen().Press(Qt::Key_A, Qt::ControlModifier);
    _game->Screen().Type(QString::fromStdString(address));
    _game->Screen().Press(Qt::Key_Return);
    Wait();
    Wait();
    IllustrateOnline("Settings online address");
    const std::string now = prefs.GetString(Online::OnlineServerAddressKey, Online::DefaultOnlineServerAddress);
    Require<std::runtime_error>(now == address, "The server address is {} after typing {}", now, address);
    Press("menu_back");
}

namespace
{
/// Tells the other machines that this one has come so far.
void Signal(const Member& member, const std::string& what, int index)
{
    std::ofstream(member.Meeting / fmt::format("{}-{}", what, index)) << what << "\n";
}

bool HasSignalled(const Member& member, const std::string& what, int index)
{
    return std::filesystem::exists(member.Meeting / fmt::format("{}-{}", what, index));
}
}

void Tester::Befriend(const Member& member, int members)
{
    WaitFor("the title screen", [&] { return _game->IsAt(SceneNames::MainMenu); });
    AwaitServer("the sign-in", [&] { return _game->Screen().Find<LiveOps::LiveOpsSSO>().IsLoggedIn(); });
    OpenProfile();
    const QString me = PlayerName(member.Room, member.Index);
    const QString token = QString::fromStdString(member.Room).section('_', -1);
    Register(QString("tester%1.%2@example.test").arg(member.Index + 1).arg(token), me);
    Signal(member, "registered", member.Index);
    Press("friendsSection");
    if (member.Index == 0)
    {
        for (int other = 1; other < members; ++other)
        {
            const QString name = PlayerName(member.Room, other);
            WaitFor("machine " + std::to_string(other + 1) + "'s account",
                    [&] { return HasSignalled(member, "registered", other); });
            int turns = 0;
            WaitFor("the add button of " + name.toStdString(), [&] {
                const Sight sight = Look();
                if (Selectable* add = sight.Find("add_" + name); add && IsFullyShown(*add))
                    return Use(*add);
                if (turns++ % RefreshTurns != 0)
                    return false;
                // The search for a new friend, not the list of his own.
                if (_game->Screen().Find<LiveOps::ProfileDialogFriends>().showingList())
                {
                    if (Selectable* other = sight.Find("switchFriends"))
                        Use(*other);
                    return false;
                }
                _journal.Note("search for " + name.toStdString());
                _game->Screen().Click(QString("friendSearch"));
                _game->Screen().Press(Qt::Key_A, Qt::ControlModifier);
                _game->Screen().Type(name);
                _game->Screen().Press(Qt::Key_Return);
                return false;
            });
            Wait();
            Wait();
            if (other == 1)
                _journal.Illustrate(_game->Screen(), "Profile friends request sent");
            Signal(member, "requested", other);
        }
        for (int other = 1; other < members; ++other)
            WaitFor("machine " + std::to_string(other + 1) + "'s acceptance",
                    [&] { return HasSignalled(member, "befriended", other); });
    }
    else
    {
        WaitFor("the first machine's request", [&] { return HasSignalled(member, "requested", member.Index); });
        const QString leader = PlayerName(member.Room, 0);
        int turns = 0;
        WaitFor("the accept button of " + leader.toStdString(), [&] {
            const Sight sight = Look();
            if (Selectable* accept = sight.Find("accept_" + leader); accept && IsFullyShown(*accept))
            {
                _journal.Illustrate(_game->Screen(), "Profile friends request received");
                return Use(*accept);
            }
            // Opening the section again asks the server for his friends again.
            if (++turns % RefreshTurns == 0)
            {
                if (Selectable* section = sight.Find("leaderboardSection"))
                    Use(*section);
            }
            else if (Selectable* section = sight.Find("friendsSection"); section && turns % RefreshTurns == 2)
                Use(*section);
            else if (Selectable* list = sight.Find("switchFriends");
                     list && !_game->Screen().Find<LiveOps::ProfileDialogFriends>().showingList())
                Use(*list);
            return false;
        });
        Wait();
        Wait();
        Signal(member, "befriended", member.Index);
    }
    Press("menu_back");
    WaitFor("the title screen", [&] { return _game->IsAt(SceneNames::MainMenu); });
}

void Tester::InviteFriends(const Member& member, int members)
{
    Press("invite");
    int turns = 0;
    WaitFor("every friend in the invitation panel", [&] {
        const Sight sight = Look();
        bool everyFriend = true;
        for (int row = 0; row < members - 1; ++row)
            everyFriend = everyFriend && sight.Find(QString("friend%1").arg(row));
        if (everyFriend)
            return true;
        // A friend's acceptance that the server had not yet stored when the panel asked for the list is missing from
        // it: the panel asks again each time it opens.
        if (NameOfForeground() == "InviteFriends")
        {
            if (Selectable* back = sight.Find("menu_back"); back && ++turns % RefreshTurns == 0)
                Use(*back);
        }
        else if (Selectable* invite = sight.Find("invite"); invite && IsFullyShown(*invite))
        {
            Use(*invite);
        }
        return false;
    });
    IllustrateOnline("Online invite friends");
    for (int row = 0; row < members - 1; ++row)
    {
        const QString name = QString("friend%1").arg(row);
        WaitFor(name.toStdString() + " ticked", [&] {
            Selectable* friendRow = Look().Find(name);
            if (!friendRow)
                return false;
            if (friendRow->property("modelData").toMap().value("ticked").toBool())
                return true;
            if (IsFullyShown(*friendRow))
                Use(*friendRow);
            Wait();
            return false;
        });
    }
    IllustrateOnline("Online invite friends ticked");
    Press("inviteSend");
    WaitFor("the room set-up", [&] {
        Look();
        return !Shown<Online::RoomSetupDialog>(_game->Screen()).empty() && !Look().Find("inviteSend");
    });
    _journal.Note(fmt::format("invited {} friends as {}", members - 1, PlayerName(member.Room, 0).toStdString()));
}

void Tester::AcceptInvitation()
{
    WaitFor("the invitation", [&] {
        const Sight sight = Look();
        Selectable* join = sight.Find("inviteJoin");
        return join && IsFullyShown(*join);
    });
    IllustrateOnline("Online invitation");
    Press("inviteJoin");
    WaitFor("the room", [&] {
        const Sight sight = Look();
        if (sight.Find("stopConnecting"))
            IllustrateOnline("Online connecting");
        return !Shown<Online::RoomSetupDialog>(_game->Screen()).empty();
    });
}

void Tester::MakeRoom(const Member& member, bool isPrivate)
{
    if (isPrivate)
    {
        Press("createPrivate");
        QString key;
        WaitFor("the room's key", [&] {
            Look();
            static const QRegularExpression SixDigits("\\b\\d{6}\\b");
            const std::vector<Online::RoomSetupDialog*> rooms = Shown<Online::RoomSetupDialog>(_game->Screen());
            key = rooms.empty() ? QString() : SixDigits.match(rooms.front()->keyLine()).captured();
            return !key.isEmpty();
        });
        // Written whole before it is seen.
        const std::filesystem::path file = member.Meeting / member.Room;
        std::ofstream(file.string() + ".new") << key.toStdString() << "\n";
        std::filesystem::rename(file.string() + ".new", file);
        IllustrateOnline("Online room private");
        return;
    }
    Press("createPublic");
    Wait();
    Wait();
    IllustrateOnline("Online room name entry");
    _journal.Note("type " + member.Room);
    _game->Screen().Type(QString::fromStdString(member.Room));
    _game->Screen().Press(Qt::Key_Return);
    WaitFor("the room", [&] {
        Look();
        return !Shown<Online::RoomSetupDialog>(_game->Screen()).empty();
    });
    IllustrateOnline("Online room open");
}

void Tester::JoinRoom(const Member& member, bool isPrivate)
{
    if (isPrivate)
    {
        std::string key;
        WaitFor("the first machine's room key", [&] {
            std::ifstream(member.Meeting / member.Room) >> key;
            return !key.empty();
        });
        Press("joinByKey");
        Wait();
        Wait();
        IllustrateOnline("Online key entry");
        _journal.Note("type " + key);
        _game->Screen().Type(QString::fromStdString(key));
        _game->Screen().Press(Qt::Key_Return);
    }
    else
    {
        int turns = 0;
        bool illustrated = false;
        WaitFor("the room in the lobby's list", [&] {
            const Sight sight = Look();
            for (Selectable* row : sight.Available())
            {
                if (row->property("room").toMap().value("name").toString().toStdString() == member.Room &&
                    IsFullyShown(*row))
                {
                    // The pictures pass frames, in which the list may make its rows anew: he looks again after them.
                    if (!std::exchange(illustrated, true))
                    {
                        IllustrateOnline("Online lobby with rooms");
                        return false;
                    }
                    return Use(*row);
                }
            }
            if (Selectable* refresh = sight.Find("refreshRooms"); refresh && ++turns % RefreshTurns == 0)
                Use(*refresh);
            return false;
        });
    }
    WaitFor("the room", [&] {
        Look();
        return !Shown<Online::RoomSetupDialog>(_game->Screen()).empty();
    });
}

void Tester::TakeSeats(const std::vector<int>& seats)
{
    for (const int seat : seats)
    {
        int sinceClaim = ClaimPatience;
        const QString claim = QString("claim%1").arg(seat);
        WaitFor("seat " + std::to_string(seat), [&] {
            const Sight sight = Look();
            const std::vector<Online::RoomSetupDialog*> rooms = Shown<Online::RoomSetupDialog>(_game->Screen());
            Require<std::runtime_error>(!rooms.empty(), "The room set-up has gone");
            const QVariantMap row = SeatRow(*rooms.front(), seat);
            if (row.value("mine").toBool())
                return true;
            // A claim that is on its way is not pressed again: that would give the seat up.
            Selectable* button = sight.Find(claim);
            if (button && row.value("claimable").toBool() && ++sinceClaim > ClaimPatience && IsFullyShown(*button))
                sinceClaim = Use(*button) ? 0 : ClaimPatience;
            return false;
        });
    }
}

void Tester::StartWhenAllAreSeated(const RoomPlan& plan)
{
    WaitFor("every machine in its seats", [&] {
        Look();
        const std::vector<Online::RoomSetupDialog*> rooms = Shown<Online::RoomSetupDialog>(_game->Screen());
        Require<std::runtime_error>(!rooms.empty(), "The room set-up has gone");
        const Online::RoomSetupDialog& room = *rooms.front();
        const auto humans = std::ranges::count_if(
            room.seatRows(), [](const QVariant& row) { return row.toMap().value("human").toBool(); });
        return room.memberRows().size() == static_cast<qsizetype>(plan.Seats.size()) && humans == plan.HumanSeats();
    });
    for (const QString& rule : plan.Rules)
        Press(rule);
    IllustrateOnline("Online room seated");
    Press("startGame");
}

bool Tester::Say(const QString& line)
{
    Selectable* button = Look().Find("chatButton");
    const QString where = NameOfForeground();
    if (!button || !button->IsAvailable() || !IsFullyShown(*button) || !Use(*button))
        return false;
    Wait();
    Wait();
    if (!Look().Find("chatInput"))
        return false;
    _journal.Note("say " + line.toStdString());
    _game->Screen().Click(QString("chatInput"));
    _game->Screen().Type(line);
    _game->Screen().Press(Qt::Key_Return);
    Wait();
    Wait();
    IllustrateOnline(where + " with chat");
    // Unless something has closed it meanwhile.
    WaitFor("chatClose", [&] {
        const Sight sight = Look();
        Selectable* close = sight.Find("chatClose");
        return !close || (IsFullyShown(*close) && Use(*close));
    });
    Wait();
    return true;
}

void Tester::IllustrateOnline(const QString& name)
{
    if (!_options.Shots)
        return;
    Tests::Screen& screen = _game->Screen();
    for (const QSize size : {QSize(1280, 720), QSize(2560, 1080)})
    {
        screen.Resize(size);
        screen.Step();
        _journal.Illustrate(screen, QString("%1 %2x%3").arg(name).arg(size.width()).arg(size.height()));
    }
    screen.Resize(_options.Size);
    screen.Step();
}

void Tester::WatchTheLine()
{
    if (!_game->IsAt(Gameplay::GameScene::SceneName))
        return;
    WatchTheNotices();
    auto& online = _game->Screen().Services().Get<Online::CvkRelayNetService>();
    Online::NotificationBar* bar = SpeakingBar(_game->Screen());
    if (!online.Client().InRoom())
    {
        if (!_lineDown.isValid())
        {
            _lineDown.start();
            _lineBack.invalidate();
            _barSpoke = false;
            _toldOfTheLine = false;
            ++_drops;
            _journal.Note("(the line is down)");
        }
        // Without the room, what the game has logged and what it has still to take from it add up to no more than now.
        if (!_lastLineDown)
            if (const Core::PersistentGameState* record = _game->Record())
                _lastLineDown =
                    Sim::LastLineDown{record->ActionLog.Size(), static_cast<int>(online.GameRoom().Messages.size())};
        _toldOfTheLine = _toldOfTheLine || bar || Engine::Selection::Current().TopModal();
        if (const Online::CvkConnectionStatusMonitor* monitor = bar ? bar->Monitor() : nullptr;
            monitor && monitor->HasGivenUp() && _toldOfTheEndAt == 0)
            _toldOfTheEndAt = QDateTime::currentMSecsSinceEpoch();
        if (bar && !std::exchange(_barSpoke, true))
        {
            ++_told;
            _journal.Note("(the bar says " + bar->message().toStdString() + ")");
            IllustrateOnline("Online game with notification bar");
        }
        if (!_barSpoke && _lineDown.elapsed() > BarPatience)
        {
            _journal.Report(Fault::Error, fmt::format("The notification bar has said nothing while the line has been "
                                                      "down for {} s",
                                                      BarPatience / 1000));
            _barSpoke = true;
        }
        return;
    }
    if (_lineDown.isValid())
    {
        _lineDown.invalidate();
        _lastLineDown.reset();
        _lineBack.start();
        _seatsToCheck = true;
        _journal.Note("(the line is back)");
    }
    // Back in the room, he plays his own seats again, and the others see him there.
    const Gameplay::GameScene* scene = _game->LiveScene();
    if (_seatsToCheck && scene && _lineBack.isValid() && _lineBack.elapsed() > BarPatience)
    {
        _seatsToCheck = false;
        const Core::SeatRoles& seating = scene->Runner()->Controller().Seating();
        _journal.Note("(back in his seats)");
        for (const int seat : _seats)
            if (!seating.IsLocalHuman({seat}) || seating.HasDisconnected({seat}))
                _journal.Report(Fault::Error,
                                fmt::format("Back after a drop, this machine no longer plays seat {}", seat));
    }
    if (!_lineBack.isValid())
        return;
    if (!bar && !_seatsToCheck)
        _lineBack.invalidate();
    else if (!bar)
        return;
    else if (bar->closeVisible())
        _game->Screen().Click(bar->findChild<QQuickItem*>("closeNotice"));
    else if (_lineBack.elapsed() > BarAfterwards)
    {
        _journal.Report(Fault::Error,
                        fmt::format("The notification bar still says \"{}\" {} s after the line came back",
                                    bar->message().toStdString(), BarAfterwards / 1000));
        _lineBack.invalidate();
    }
}

void Tester::SeeHowItEnded(const Sim::Outcome& outcome)
{
    if (outcome.IsFinished() && _game->Left)
    {
        ReadResults();
        IllustrateOnline("Online results");
        Say("Well played");
        _ending = Ending::Finished;
        return;
    }
    if (IsOutOfDays())
    {
        _ending = Ending::OutOfDays;
        return;
    }
    if (!_game->Left)
        return;
    // Left unfinished: only the notice that the game cannot go on may have taken him out, and only to the title.
    WaitFor("the title screen after the game was left", [&] { return _game->IsAt(SceneNames::MainMenu); });
    IllustrateOnline("Online game over, at the title");
    // The notice may have come and gone between two looks of his, within one press.
    const bool told = (_toldOfTheLine || _roomLostAt) && !_noticeTooSoon;
    if (!told && !_noticeTooSoon)
        _journal.Report(Fault::Error, "The game was left unfinished, and nothing said why: it was left " + _wayOut);
    _ending = told ? Ending::ToldAtTitle : Ending::None;
}

void Tester::WatchTheWayOut()
{
    auto& online = _game->Screen().Services().Get<Online::CvkRelayNetService>();
    _roomLost = online.OnlineRoom().Lost.Subscribe([this] {
        // The bar that gave up has the notice in hand, to show from the next frame.
        for (Online::NotificationBar* bar : Shown<Online::NotificationBar>(_game->Screen()))
            if (bar->Monitor() && bar->Monitor()->HasGivenUp())
            {
                const auto& waiting = bar->Delegate().NetworkNotifications;
                _finalNotice = waiting.empty() ? bar->message().toStdString() : waiting.back().message;
            }
        _roomLostAt = Scheduler::Current().Now();
        if (_toldOfTheEndAt == 0)
            _toldOfTheEndAt = QDateTime::currentMSecsSinceEpoch();
        const std::string at = QDateTime::currentDateTimeUtc().toString("HH:mm:ss.zzz").toStdString();
        // On the title screen, on the way back to a seat, no bar is shown: the title itself says it.
        _journal.Note(_finalNotice.empty()
                          ? fmt::format("(the room is lost at {}, where no bar is shown)", at)
                          : fmt::format("(the room is lost at {}, and the bar is to say \"{}\")", at, _finalNotice));
    });
    _leaving =
        Core::GameEvents::RequestExit.Subscribe([this](Core::GameEvents::ExitMode mode) { NoteTheWayOut(mode); });
}

void Tester::NoteTheWayOut(Core::GameEvents::ExitMode mode)
{
    _leftAt = QDateTime::currentMSecsSinceEpoch();
    const std::string at = QDateTime::currentDateTimeUtc().toString("HH:mm:ss.zzz").toStdString();
    const Core::PersistentGameState* record = _game->Record();
    const std::string where = fmt::format("at {}, after {} actions, ", at, record ? record->ActionLog.Size() : 0);
    if (mode == Core::GameEvents::ExitMode::Complete)
        _wayOut = where + "at the game's end";
    else if (_roomLostAt)
    {
        // Only the notice's button leads out while it waits: it lies over everything else.
        const Seconds stood = Scheduler::Current().Now() - *_roomLostAt;
        _wayOut = fmt::format("{}{:.2f} s by the game's clock after the room was lost, by the notice \"{}\"", where,
                              stood.count(), _finalNotice);
        _noticeTooSoon = stood < ReadableNotice;
        if (_noticeTooSoon)
            _journal.Report(
                Fault::Error,
                fmt::format("The notice \"{}\" took him out of the game {:.2f} s by the game's clock after the room "
                            "was lost, too soon to be read",
                            _finalNotice, stood.count()));
    }
    else
    {
        const auto& online = _game->Screen().Services().Get<Online::CvkRelayNetService>();
        const Online::NotificationBar* bar = SpeakingBar(_game->Screen());
        _wayOut = fmt::format("{}by a quit from {}, {} the room, with {}", where, NameOfForeground(),
                              online.Client().InRoom() ? "in" : "out of",
                              bar ? "\"" + bar->message().toStdString() + "\" on the bar" : "nothing on the bar");
    }
    _journal.Note("(left the game " + _wayOut + ")");
}

bool Tester::HoldsItsSeats() const
{
    const Gameplay::GameScene* scene = _game->LiveScene();
    if (!scene)
        return false;
    const Core::SeatRoles& seating = scene->Runner()->Controller().Seating();
    return std::ranges::all_of(
        _seats, [&](int seat) { return seating.IsLocalHuman({seat}) && !seating.HasDisconnected({seat}); });
}

std::optional<Sim::Outcome> Tester::ComeBack()
{
    // Nothing is set up again: the data folder is the one that it played on when it died.
    Boot();
    WatchTheWayOut();
    WaitFor("the title screen", [&] { return _game->IsAt(SceneNames::MainMenu); });
    const QString offer = "Back to your game";
    Selectable* back = nullptr;
    bool illustrated = false;
    WaitFor("\"" + offer.toStdString() + "\" on the title screen", [&] {
        const Sight sight = Look();
        for (const char* step : {"closeNews", "closeWelcome"})
        {
            if (Selectable* control = sight.Find(step); control && IsFullyShown(*control))
            {
                Use(*control);
                return false;
            }
        }
        const Controls available = sight.Available();
        const auto found = std::ranges::find_if(available, [&](Selectable* control) {
            return IsCalled(*control, "backToYourGame") || control->property("text").toString() == offer;
        });
        back = found == available.end() || !IsFullyShown(**found) ? nullptr : *found;
        // The pictures pass frames, after which what was seen may be gone: he looks again.
        if (back && !std::exchange(illustrated, true))
        {
            IllustrateOnline("Back to your game");
            return false;
        }
        return back != nullptr;
    });
    // The way back fails where the room has gone, with a server that stopped or came back without it: the title
    // says so, and he ends there as the others do.
    std::optional<int> failed;
    const Subscription failing =
        _game->Screen().Services().Get<Online::SeatReturn>().Failed.Subscribe([&](int code) { failed = code; });
    LineFailures lineFailures;
    const Subscription hearing = _game->Screen().Services().Get<Online::CvkRelayNetService>().AddDelegate(lineFailures);
    Use(*back);
    // The way back tries as a line that went down tries to come back, and gives up as late. Meanwhile the title says
    // how it goes: once the line has failed, that it is being won back, and no longer that the seat is being taken.
    const auto& texts = _game->Screen().Services().Get<ILocalisationService>();
    const QString taking = QString::fromStdString(texts.GetText("menu_back_to_game_returning"));
    const QString winning = QString::fromStdString(texts.GetText("menu_back_to_game_reconnecting"));
    std::optional<Seconds> lineFailedAt;
    bool misled = false;
    std::set<QString> pictured;
    QElapsedTimer waited;
    waited.start();
    while (!(_game->LiveScene() && HoldsItsSeats()) && !_game->Left && !(failed && _game->IsAt(SceneNames::MainMenu)))
    {
        Require<Stuck>(waited.elapsed() < FaultPatience,
                       "Still waiting for the game, back in his seats, or word on the title screen that the way back "
                       "failed");
        Wait();
        if (lineFailures.Count() > 0 && !lineFailedAt)
            lineFailedAt = Scheduler::Current().Now();
        if (failed || !_game->IsAt(SceneNames::MainMenu))
            continue;
        const QStringList shown = Look().Texts();
        for (const auto& [says, picture] : {std::pair{taking, "Back to your game, taking the seat"},
                                            std::pair{winning, "Back to your game, reconnecting"}})
            if (shown.contains(says) && pictured.insert(says).second)
                IllustrateOnline(picture);
        if (lineFailedAt && shown.contains(taking) &&
            Scheduler::Current().Now() - *lineFailedAt > WinningBackShownWithin && !std::exchange(misled, true))
            _journal.Report(Fault::Error,
                            fmt::format("The line failed {} times on the way back, and the title still says \"{}\" "
                                        "more than {} s after the first",
                                        lineFailures.Count(), taking.toStdString(), WinningBackShownWithin.count()));
    }
    if (lineFailures.Count() > 0)
        _journal.Note(fmt::format("(the line failed {} times on the way back)", lineFailures.Count()));
    if (failed && !_game->LiveScene() && !_game->Left)
    {
        // He is told only by what he reads there: the failure in words, with the reason for its code.
        const std::string key = "ui_title_back_to_game_failed";
        const QString failure =
            QString::fromStdString(texts.GetText(key, {{"{reason}", Online::RelayErrorText(texts, *failed)}}));
        bool shown = false;
        for (Seconds waited{};
             !(shown = texts.TextExistsForKey(key) && Look().Texts().contains(failure)) && waited < FailureShownWithin;
             waited += LongFrame)
            Wait();
        IllustrateOnline("Back to your game failed");
        if (!shown)
        {
            _journal.Report(Fault::Error,
                            fmt::format("The way back failed with {}, and the title does not show \"{}\" within {} s",
                                        *failed, failure.toStdString(), FailureShownWithin.count()));
            return std::nullopt;
        }
        _journal.Note(
            fmt::format("(the way back failed with {}, and the title says \"{}\")", *failed, failure.toStdString()));
        _toldOfTheLine = true;
        _toldOfTheEndAt = QDateTime::currentMSecsSinceEpoch();
        _ending = Ending::ToldAtTitle;
        return std::nullopt;
    }
    _backInSeats = !_game->Left;
    _journal.Note(_backInSeats ? "(back in his seats after a restart)" : "(the game was left on the way back)");
    _sinceProgress.start();
    while (!_game->Left && !IsOutOfDays())
    {
        TakeTurn();
        RequireProgress();
    }
    const Sim::Outcome outcome = _game->Left ? *_game->Left : _game->Position();
    SeeHowItEnded(outcome);
    return outcome;
}
}
