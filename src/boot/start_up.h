#pragma once

#include <QGuiApplication>

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Crovask::App
{
struct Application;
}

/// What the program does before its window opens: it reads its few options, and says in one line on the terminal why
/// it cannot start, where it cannot, instead of leaving that to a library's messages.
namespace Crovask::BootScene
{
struct StartOptions
{
    /// `-h`, `--help`: the options and where the game keeps its files, and nothing else.
    bool Help = false;
    /// `--verbose`: the working lines of every part, the online client's among them, on the terminal as well.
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

/// The application, or nothing when no window can be opened: then one line has said why, and what to do.
std::unique_ptr<QGuiApplication> OpenApplication(int& argc, char** argv);
}
