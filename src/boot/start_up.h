#pragma once

#include <QGuiApplication>
#include <QStringList>

#include <array>

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Crovask::App
{
struct Application;
}

/// What the program does before its window opens: it reads its few options, and says in one line on the terminal why
/// it cannot start, where it cannot, instead of leaving that to a library's messages.
namespace Crovask::BootScene
{
/// The game's options. Each is written either way, `/noaudio` or `--noaudio`; `-h` is `/help` too.
inline constexpr std::array<std::string_view, 6> OptionNames{"noaudio", "online",  "members",
                                                             "server",  "verbose", "help"};

/// The command line with every option of the game in its `/name` form, where the code reads it; anything else, Qt's
/// own options among it, stays as it was given.
QStringList InSlashForm(QStringList arguments);

struct StartOptions
{
    /// `/help`: the options and where the game keeps its files, and nothing else.
    bool Help = false;
    /// `/verbose`: the working lines of every part, the online client's among them, on the terminal as well.
    bool Verbose = false;

    /// The game's other words (`/noaudio`, `/online ROOM`, Qt's own) are read where they are used.
    static StartOptions Read(std::span<char* const> arguments);
};

std::string HelpText(const App::Application& application);

/// The line to print when the content that the game needs is not where it looks; nothing when it is there.
std::optional<std::string> MissingContent(const App::Application& application, std::span<const std::string> bundles);

/// Qt keeps its sockets and locks below `XDG_RUNTIME_DIR`, and warns when a session gives none, as a bare terminal or
/// a service does. This names a private folder of this user's in the temporary folder, as Qt would, but made here
/// and checked to be his alone, so the warning does not come. An unsafe folder is left to Qt to refuse.
void ProvideRuntimeFolder();

/// This run's hold on its data folder, which two copies of the game must not share: both would write the same saves
/// and settings, and online they would be one member twice. The kernel lets the hold go with the process however it
/// ends, so the lock file left by a copy that crashed holds nothing.
class DataFolderLock
{
public:
    static constexpr const char* FileName = "crovask.lock";

    /// Holds the folder, making it where there is none. A folder where no lock file can be made is not held, and the
    /// game goes on there: it says elsewhere that nothing can be saved.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// False when another running copy holds the folder.
    bool IsHeld() const { return !_takenByAnother; }

    /// The line to print when another copy holds the folder.
    static std::string AlreadyRunningLine(const std::filesystem::path& folder);

private:
    int _file = -1;
    bool _takenByAnother = false;
};

/// The application, or nothing when no window can be opened: then one line has said why, and what to do.
std::unique_ptr<QGuiApplication> OpenApplication(int& argc, char** argv);
}
