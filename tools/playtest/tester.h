#pragma once

#include "content/tutorials/lesson.h"

#include "playtest/hands.h"
#include "playtest/journal.h"
#include "playtest/online_plan.h"
#include "playtest/reach_watch.h"
#include "playtest/running_game.h"
#include "playtest/secrets_watch.h"
#include "runtime/subscription.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <set>

namespace Crovask::Playtest
{
/// How a machine left its online game.
enum class Ending
{
    /// Neither of the others: it is stuck, or it went on alone.
    None,
    Finished,
    /// Broken off after the days that the command line gives.
    OutOfDays,
    /// Told that the game could not go on, and taken back to the title screen.
    ToldAtTitle,
};

const char* NameOf(Ending ending);
Ending ReadEnding(std::string_view word);

/// Takes one game from the title screen to the results, as a restless player would, and tells the journal what is
/// amiss.
class Tester
{
public:
    Tester(const Options& options, std::int64_t seed, Journal& journal);

    /// How the game stood when it ended or was broken off; nothing for one that got stuck.
    std::optional<Sim::Outcome> Play();
    /// Takes the lesson from the title screen to its end, and leaves it. The outcome is that of its game when left.
    std::optional<Sim::Outcome> PlayLesson(const std::string& lesson, int group);
    /// Plays one machine of an online game: through the lobby into the room, the seats of the plan, the game while
    /// the others play theirs, and its results. Nothing, too, for a machine started again whose way back failed and
    /// was told so on the title screen (`HowItEnded`): it had no game to play.
    std::optional<Sim::Outcome> PlayOnline(const Member& member, const RoomPlan& plan);
    /// How often the line went down during the online game, and how often the notification bar told of it.
    int Drops() const { return _drops; }
    int Told() const { return _told; }
    /// What the game had to go on when the line went down for the last time, if it was down at the end.
    const std::optional<Sim::LastLineDown>& LastLineDown() const { return _lastLineDown; }
    Ending HowItEnded() const { return _ending; }
    /// When this machine was first told that its room was gone for good, in milliseconds since the epoch; 0 if never.
    qint64 ToldOfTheEndAt() const { return _toldOfTheEndAt; }
    /// Started again after it was killed, it came back to the game in every seat of its own.
    bool BackInSeats() const { return _backInSeats; }
    /// When and why this machine left the game screen, as the game gave it then; empty while it has not.
    const std::string& WayOut() const { return _wayOut; }
    /// When it left the game screen, in milliseconds since the epoch; 0 if it never did.
    qint64 LeftAt() const { return _leftAt; }

private:
    // The menus.
    void Boot();
    std::filesystem::path DataFolder() const;
    void SetUpGame();
    void VisitProfileOnlineAndOff();
    /// `registers`: he first makes an account by typing into the registration form, so that every section opens.
    void VisitProfile(bool registers);
    void OpenProfile();
    void Register(const QString& email, const QString& name);
    /// For what the server does, which takes time of the wall clock's, not the game's.
    void AwaitServer(const std::string& what, const std::function<bool()>& condition);
    void QuitAndResume();
    void ReadResults();
    void OpenLocalGame(const QString& goal);

    // The online menus.
    void EnterLobby();
    /// From the title screen by "Online Game" to the failure to reach the server, which must name the address that
    /// the preference holds; then to the settings, where he types `address` into "Server address", and back.
    void FindTheServer(const std::string& address);
    void MakeRoom(const Member& member, bool isPrivate);
    /// Every machine makes an account in the profile; the first asks each other by name in Friends to be his friend,
    /// and each accepts. They meet through files in the meeting folder.
    void Befriend(const Member& member, int members);
    /// The first machine, in its room, invites them all from "Invite Friends".
    void InviteFriends(const Member& member, int members);
    /// The others, on the title screen, press "Join" on the invitation, and come into the room.
    void AcceptInvitation();
    void JoinRoom(const Member& member, bool isPrivate);
    void TakeSeats(const std::vector<int>& seats);
    void StartWhenAllAreSeated(const RoomPlan& plan);
    /// Opens the chat, says the line, and closes it again; false when there is no chat to open.
    bool Say(const QString& line);
    /// With `--shots`, a picture of the screen at each size that the online screens are made for.
    void IllustrateOnline(const QString& name);
    /// While the game is on, checks that the notification bar speaks while the connection is down, and goes quiet
    /// once it is back.
    void WatchTheLine();
    /// The machine that was killed, started again on its data folder, goes back to its game from the title screen, or
    /// is told there that the game has gone.
    std::optional<Sim::Outcome> ComeBack();
    /// Once the game has been left: whether by its end, or by the notice that it cannot go on, to the title screen.
    void SeeHowItEnded(const Sim::Outcome& outcome);
    /// Whether every seat of this machine's is its own human's again, and not the computer's.
    bool HoldsItsSeats() const;
    /// From the moment the game is booted, notes the room's loss and the notice that tells of it, and the way out of
    /// the game screen, as they come: either may come and go within a single press.
    void WatchTheWayOut();
    void NoteTheWayOut(Core::GameEvents::ExitMode mode);

    // The game.
    void PlayUntilLeft();
    void FollowTheLesson();
    /// What the lesson's note points at, when it is a control.
    Engine::Selectable* Pointed(const Sight& sight) const;
    void CheckTheNote(const Gameplay::GameScene& scene, const Tutorials::MessageClip* note);
    const Tutorials::MessageClip* _lastNote = nullptr;
    /// The turns for which the note and the map, and what the map offers, have stood still.
    int _noteStill = 0;
    std::vector<QQuickItem*> _offers;
    /// Whether what the note points at has been seen in the clear, and if not, why; reported when the note goes.
    bool _pointSeen = false;
    std::string _pointFault;
    void TakeTurn();
    bool ReadsTheFinalNotice();
    bool HoldsStillForThePictures(const Sight& sight);
    void WatchTheNotices();
    void ShowTheSeatList();
    void LeavePause(const Sight& sight);
    bool PlayPrank(const Controls& diversions);
    void RequireProgress();
    bool IsOutOfDays() const;

    /// Sees what the last frames have brought, and checks it.
    Sight Look();
    void Wait();
    void WaitFor(const std::string& what, const std::function<bool()>& condition);
    bool Use(Engine::Selectable& control);
    /// Waits for the control of that name, and presses it.
    void Press(const QString& name);
    bool OneIn(int tries) { return _chance.Range(0, tries) == 0; }

    const Options& _options;
    std::int64_t _seed;
    Journal& _journal;
    Core::AI::SeededChance _chance;
    QTemporaryDir _dataFolder;
    std::optional<RunningGame> _game;
    std::unique_ptr<IHands> _hands;
    SecretsWatch _secrets;
    ReachWatch _reach;

    /// The length of the log, and the turns that have passed since it last grew.
    int _logSize = 0;
    int _idleTurns = 0;

    // Online, the others play in their own time, and the waits are on the wall clock.
    bool _online = false;
    QElapsedTimer _sinceProgress;
    QElapsedTimer _lineDown;
    QElapsedTimer _lineBack;
    bool _barSpoke = false;
    /// The seats of this machine's player, which he keeps through a drop.
    std::vector<int> _seats;
    bool _seatsToCheck = false;
    int _drops = 0;
    int _told = 0;
    std::optional<Sim::LastLineDown> _lastLineDown;
    Ending _ending = Ending::None;
    bool _backInSeats = false;
    /// The bar or a dialog spoke after the line went down for the last time.
    bool _toldOfTheLine = false;
    qint64 _toldOfTheEndAt = 0;
    /// On the game's clock, when the room was lost for good, and what the notice of it says.
    std::optional<Seconds> _roomLostAt;
    std::string _finalNotice;
    /// It took him out of the game before it could be read.
    bool _noticeTooSoon = false;
    std::string _wayOut;
    qint64 _leftAt = 0;
    Subscription _roomLost;
    Subscription _leaving;
    /// Which machine of the room this is: 0 leads.
    int _member = 0;
    /// With pictures, the computer has taken another's seat, and the list of players is to be pictured.
    bool _seatListToShow = false;
    std::set<QString> _noticesPictured;
};
}
