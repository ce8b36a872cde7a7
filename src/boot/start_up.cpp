/*
 * Does the work that comes before the window: it looks at the game's early options, composes the
 * help and error lines, gives Qt a runtime folder, locks the data folder and makes the Qt
 * application. The functions that compose a line return it and leave printing to the caller; only
 * a fatal Qt message in OpenApplication prints and ends the process from here.
 * ProvideRuntimeFolder changes the environment, so it helps only when it runs before Qt looks
 * there.
 */
#include "boot/start_up.h"

#include "app/platform/application.h"
#include "app/services/bundle_folder.h"
#include "runtime/log.h"

#include <QDir>
#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Crovask::BootScene
{
namespace
{
/// Qt's messages while the application is made: given back once it stands, or replaced by one line when it cannot.
struct HeldMessage
{
    QtMsgType Type;
    QString Text;
};

std::vector<HeldMessage>& Held()
{
    static std::vector<HeldMessage> held;
    return held;
}

std::string NoWindowLine()
{
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // An empty variable counts as unset: with DISPLAY empty and WAYLAND_DISPLAY=wayland-0 the line
    // names wayland-0. The test also keeps a null pointer out of the format below.
    const bool named = (display && *display) || (wayland && *wayland);
    const std::string which =
        named ? fmt::format("the display {} cannot be reached", display && *display ? display : wayland)
              : "there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return fmt::format("crovask: no window can be opened: {}. Start it on a desktop; QT_QPA_PLATFORM=offscreen runs it "
                       "without one.\n",
                       which);
}

void HoldWhileOpening(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtFatalMsg)
    {
        Held().push_back({type, message});
        return;
    }
    // Qt would abort after a page of plugin names; the player needs only this.
    std::fputs(NoWindowLine().c_str(), stderr);
    // _Exit runs no destructors or exit handlers and need not flush streams, so the line is pushed
    // out first.
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}
}

namespace
{
/// The name of the game's option that the word is, as "noaudio" for `/noaudio` or `--noaudio`; empty for any other.
std::string_view OptionNamed(std::string_view word)
{
    if (word == "-h")
        return "help";
    const std::string_view name = word.starts_with("--")  ? word.substr(2)
                                  : word.starts_with('/') ? word.substr(1)
                                                          : std::string_view();
    return std::ranges::find(OptionNames, name) != OptionNames.end() ? name : std::string_view();
}
}

QStringList InSlashForm(QStringList arguments)
{
    for (qsizetype at = 1; at < arguments.size(); ++at)
        if (const std::string_view name = OptionNamed(arguments[at].toStdString()); !name.empty())
            arguments[at] = "/" + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    return arguments;
}

StartOptions StartOptions::Read(std::span<char* const> arguments)
{
    StartOptions options;
    // An empty span has no program name to pass over, and subspan(1) on it would be undefined; min
    // gives 0 there.
    for (const std::string_view argument : arguments.subspan(std::min<std::size_t>(1, arguments.size())))
    {
        const std::string_view name = OptionNamed(argument);
        options.Help = options.Help || name == "help";
        options.Verbose = options.Verbose || name == "verbose";
    }
    return options;
}

std::string HelpText(const App::Application& application)
{
    // The list is written by hand, not built from OptionNames, so a new option has to be added in
    // both.
    return fmt::format(R"(Usage: crovask [OPTION]...
A game of hidden movement for one to five players: four hunters chase Morvane across Europe.
Each option may be written either way: /noaudio or --noaudio.

  /noaudio, --noaudio          play without sound
  /online, --online ROOM       go straight into the private online room ROOM, making it if need be
  /members, --members N        with /online: start once N players are in the room (1 to 5; 2 when not given)
  /server, --server ADDRESS    the online server for this run and those after it, as ws://127.0.0.1:7480
  /verbose, --verbose          also write how each part goes about its work, the online client's included
  /help, --help, -h            show this and stop

Saves, settings and statistics: {}
The game's content: {}
Without a sound device the game plays silent. It needs a display; QT_QPA_PLATFORM=offscreen runs it without one.
)",
                       application.PersistentDataPath.string(), application.AssetFolder.string());
}

std::optional<std::string> MissingContent(const App::Application& application, std::span<const std::string> bundles)
{
    const std::filesystem::path folder = App::BundleFolder(application.AssetFolder);
    std::vector<std::string> missing;
    for (const std::string& bundle : bundles)
    {
        // With an error code to fill, is_directory does not throw: a folder that cannot be
        // examined counts as missing.
        std::error_code unreadable;
        if (!std::filesystem::is_directory(folder / bundle, unreadable))
            missing.push_back(bundle);
    }
    if (missing.empty())
        return std::nullopt;
    // An empty `bundles` has already returned above. Of three bundles, one lacking gives the last
    // line, which names it; all three lacking gives this one, which tells where the whole folder
    // belongs.
    if (missing.size() == bundles.size())
        return fmt::format("crovask: the game's content is not in {}: it needs the folder \"assets\" that comes with "
                           "it, beside the program or in a folder above it, holding {}.\n",
                           folder.string(), fmt::join(bundles, ", "));
    return fmt::format("crovask: the game's content in {} is incomplete: it lacks {}.\n", folder.string(),
                       fmt::join(missing, ", "));
}

void ProvideRuntimeFolder()
{
    if (const char* given = std::getenv("XDG_RUNTIME_DIR"); given && *given)
        return;
    const uid_t user = getuid();
    const std::string folder = fmt::format("{}/runtime-{}", QDir::tempPath().toStdString(), user);
    // The result is not looked at, since on later runs the folder exists and mkdir fails. What
    // lstat finds there decides.
    mkdir(folder.c_str(), 0700);
    struct stat found{};
    // Someone else's folder, or a link to one, would hold this user's sockets: Qt then warns, rightly.
    if (lstat(folder.c_str(), &found) != 0 || !S_ISDIR(found.st_mode) || found.st_uid != user ||
        (found.st_mode & 0777) != 0700)
        return;
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

DataFolderLock::DataFolderLock(const std::filesystem::path& folder)
{
    std::error_code unmade;
    std::filesystem::create_directories(folder, unmade);
    // There is no O_TRUNC, because the lock is not yet taken and truncating would wipe the number
    // written by the copy that holds it. O_CLOEXEC keeps programs started by exec from inheriting
    // the lock.
    _file = open((folder / FileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (_file < 0)
        return;
    if (flock(_file, LOCK_EX | LOCK_NB) == 0)
    {
        // For whoever looks: which process holds it. The hold is the lock, not what the file says.
        const std::string pid = std::to_string(getpid()) + "\n";
        // Emptied first, or a shorter number would leave a tail: 99 written over 12345 would be
        // followed by a second line, 45.
        if (ftruncate(_file, 0) == 0 && write(_file, pid.data(), pid.size()) < 0)
            Log::Debug("The lock file does not say which process holds it");
        return;
    }
    // Read before close, which may change errno. Any other failure leaves the flag false, so
    // IsHeld answers true and the game goes on without a lock.
    _takenByAnother = errno == EWOULDBLOCK;
    close(_file);
    _file = -1;
}

DataFolderLock::~DataFolderLock()
{
    // Closing lets the lock go. The file stays, as deleting it could let two copies lock different
    // files of one name.
    if (_file >= 0)
        close(_file);
}

std::string DataFolderLock::AlreadyRunningLine(const std::filesystem::path& folder)
{
    return fmt::format("crovask: the game is already running on this data folder ({}). Carry on in that window, or "
                       "close it first.\n",
                       folder.string());
}

// The result is never null: on a fatal message the handler ends the process inside make_unique. Qt
// keeps the reference to argc, so argc and argv have to outlive the application.
std::unique_ptr<QGuiApplication> OpenApplication(int& argc, char** argv)
{
    const QtMessageHandler before = qInstallMessageHandler(HoldWhileOpening);
    auto application = std::make_unique<QGuiApplication>(argc, argv);
    qInstallMessageHandler(before);
    const QMessageLogContext context;
    // The exchange leaves the list empty for another call. The context is blank because only type
    // and text were held.
    for (const HeldMessage& message : std::exchange(Held(), {}))
        if (before)
            before(message.Type, context, message.Text);
    return application;
}
}
