#include "boot/start_up.h"
#include "runtime/error.h"
#include "runtime/files.h"
#include "support/test_folders.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include <cstdio>
#include <future>
#include <memory>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Crovask::Tests
{
namespace
{
using testing::HasSubstr;

struct Outcome
{
    int ExitCode = -1;
    /// Standard output and standard error together, as a terminal shows them.
    std::string Output;
};

/// The game as a player starts it from a shell, with `environment` before it (such as "env -u DISPLAY").
Outcome Start(const std::string& environment, const std::filesystem::path& program, const std::string& arguments = "")
{
    const std::string command = fmt::format("{} {} {} 2>&1", environment, program.string(), arguments);
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    Outcome run;
    char buffer[4096];
    while (const std::size_t count = fread(buffer, 1, sizeof buffer, pipe.get()))
        run.Output.append(buffer, count);
    const int status = pclose(pipe.release());
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

/// A port that the system gives, held until the game listens on it. A port only looked up and let go can be taken
/// meanwhile, as a connection's own end or by another program's listening socket, while other programs run, and the
/// game then shows its screen nowhere. The hold is a socket bound with address reuse that never listens: the game's
/// listening socket, which asks for reuse too, shares the port, and neither a bind to any free port nor a connection
/// is given it.
class HeldPort
{
public:
    HeldPort()
    {
        _socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        Require(_socket >= 0, "No socket to hold a port with");
        const int reuse = 1;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_ANY);
        socklen_t length = sizeof address;
        const bool held = setsockopt(_socket, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) == 0 &&
                          bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                          getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0;
        if (!held)
            close(_socket);
        Require(held, "No free port");
        _number = ntohs(address.sin_port);
    }
    ~HeldPort() { close(_socket); }
    HeldPort(const HeldPort&) = delete;
    HeldPort& operator=(const HeldPort&) = delete;

    int Number() const { return _number; }

private:
    int _socket = -1;
    int _number = 0;
};

/// The screen of a game started on Qt's VNC platform, read as any viewer would: enough of the protocol to see the whole
/// screen once and to press a key.
class Viewer
{
public:
    /// Waits for the game to open its screen on `port`, for up to 20 s.
    explicit Viewer(int port)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        for (int tries = 0; tries < 200; ++tries, usleep(100'000))
        {
            _socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (connect(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
                break;
            close(_socket);
            _socket = -1;
        }
        Require(_socket >= 0, "Nothing shows a screen on port {}", port);
        const std::string version = Read(12);
        Write(version);
        if (version == "RFB 003.003\n")
            Require(Number(Read(4), 0, 4) == 1, "The screen asks for a password");
        else
        {
            const std::string kinds = Read(static_cast<std::uint8_t>(Read(1)[0]));
            Require(kinds.find('\x01') != std::string::npos, "The screen asks for a password");
            Write(std::string(1, '\x01'));
            Require(Read(4) == std::string(4, '\0'), "The screen refuses a viewer");
        }
        Write(std::string(1, '\x01'));
        const std::string init = Read(24);
        _size = {Number(init, 0, 2), Number(init, 2, 2)};
        Read(static_cast<std::size_t>(Number(init, 20, 4)));
        // Four bytes a pixel, blue first, and no encoding but the plain one.
        Write(std::string{0, 0, 0, 0, 32, 24, 0, 1, 0, '\xff', 0, '\xff', 0, '\xff', 16, 8, 0, 0, 0, 0});
        Write(std::string{2, 0, 0, 1, 0, 0, 0, 0});
    }
    ~Viewer() { close(_socket); }

    /// The whole screen as it stands.
    QImage Look()
    {
        std::string ask = {'\x03', '\x00'};
        for (const int value : {0, 0, _size.width(), _size.height()})
            ask += {static_cast<char>(value >> 8), static_cast<char>(value & 0xff)};
        Write(ask);
        QImage screen(_size, QImage::Format_RGB32);
        screen.fill(Qt::black);
        const std::string head = Read(4);
        Require(head[0] == 0, "The screen sent message {} rather than a picture", int(head[0]));
        for (int count = Number(head, 2, 2); count > 0; --count)
        {
            const std::string rectangle = Read(12);
            const QRect area(Number(rectangle, 0, 2), Number(rectangle, 2, 2), Number(rectangle, 4, 2),
                             Number(rectangle, 6, 2));
            Require(Number(rectangle, 8, 4) == 0, "The screen sent a picture in an encoding not asked for");
            const std::string pixels = Read(static_cast<std::size_t>(area.width() * area.height() * 4));
            for (int y = 0; y < area.height(); ++y)
                for (int x = 0; x < area.width(); ++x)
                {
                    const auto* pixel =
                        reinterpret_cast<const unsigned char*>(pixels.data()) + (y * area.width() + x) * 4;
                    screen.setPixel(area.x() + x, area.y() + y, qRgb(pixel[2], pixel[1], pixel[0]));
                }
        }
        return screen;
    }

    void Press(std::uint32_t keySymbol)
    {
        for (const char down : {'\x01', '\x00'})
            Write({'\x04', down, 0, 0, static_cast<char>(keySymbol >> 24), static_cast<char>(keySymbol >> 16),
                   static_cast<char>(keySymbol >> 8), static_cast<char>(keySymbol)});
    }

private:
    static int Number(const std::string& bytes, std::size_t at, std::size_t length)
    {
        int value = 0;
        for (std::size_t index = at; index < at + length; ++index)
            value = value * 256 + static_cast<std::uint8_t>(bytes[index]);
        return value;
    }

    std::string Read(std::size_t count)
    {
        std::string bytes(count, '\0');
        for (std::size_t got = 0; got < count;)
        {
            const ssize_t read = recv(_socket, bytes.data() + got, count - got, 0);
            Require(read > 0, "The screen closed");
            got += static_cast<std::size_t>(read);
        }
        return bytes;
    }

    void Write(const std::string& bytes)
    {
        Require(send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) > 0, "The screen closed");
    }

    int _socket = -1;
    QSize _size;
};

std::size_t LinesOf(const std::string& text)
{
    return static_cast<std::size_t>(std::ranges::count(text, '\n'));
}

const std::filesystem::path Game = CROVASK_GAME_PROGRAM;
/// No display, no sound and no server: a bare terminal, where each missing thing has been known to talk.
const std::string Bare = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR";
}

TEST(StartUp, HelpNamesEveryOptionInBothFormsAndTheFoldersWithoutADisplay)
{
    for (const char* asked : {"--help", "/help", "-h"})
    {
        const Outcome help = Start(Bare, Game, asked);
        EXPECT_EQ(help.ExitCode, 0) << asked;
        EXPECT_THAT(help.Output, AllOf(HasSubstr("Usage: crovask"), HasSubstr("Saves, settings and statistics: /"),
                                       HasSubstr("/assets\n")))
            << asked;
        for (const std::string_view name : BootScene::OptionNames)
            EXPECT_THAT(help.Output, HasSubstr(fmt::format("/{}, --{}", name, name))) << asked;
    }
}

TEST(StartUp, EachOptionMeansTheSameWrittenEitherWayAndOtherWordsStayAsTheyWere)
{
    const QStringList given{"crovask",  "--noaudio",           "--online",  "Night", "/members",
                            "3",        "--platform",          "offscreen", "-h",    "--verbose",
                            "--server", "ws://127.0.0.1:7480", "/noaudio",  "--"};
    EXPECT_EQ(BootScene::InSlashForm(given),
              (QStringList{"crovask", "/noaudio", "/online", "Night", "/members", "3", "--platform", "offscreen",
                           "/help", "/verbose", "/server", "ws://127.0.0.1:7480", "/noaudio", "--"}));
}

// A second copy on the same data folder would write the same saves and be the same member online twice: it says so and
// ends. A lock file left by a copy that crashed (one that names a process long gone) holds nothing.
TEST(StartUp, ASecondCopyOnTheSameDataFolderSaysThatTheGameIsRunningThereAndEnds)
{
    const TempFolder data;
    const std::filesystem::path folder = data.Path() / "crovask";
    const std::string offscreen =
        fmt::format("env XDG_DATA_HOME={} QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software", data.Path().string());
    {
        const BootScene::DataFolderLock first(folder);
        ASSERT_TRUE(first.IsHeld());
        EXPECT_FALSE(BootScene::DataFolderLock(folder).IsHeld());
        EXPECT_TRUE(BootScene::DataFolderLock(data.Path() / "elsewhere").IsHeld());

        const Outcome second = Start(offscreen + " timeout 20", Game, "/noaudio");
        EXPECT_EQ(second.ExitCode, 1);
        EXPECT_THAT(second.Output, HasSubstr("the game is already running on this data folder (" + folder.string()));
        EXPECT_EQ(LinesOf(second.Output), 1u) << second.Output;
    }
    WriteFileSafely(folder / BootScene::DataFolderLock::FileName, "4194303\n");
    EXPECT_TRUE(BootScene::DataFolderLock(folder).IsHeld()) << "a stale lock file";
    const Outcome alone = Start(offscreen + " timeout 5", Game, "/noaudio");
    EXPECT_EQ(alone.ExitCode, 124) << "it plays until it is stopped: " << alone.Output;
    EXPECT_THAT(alone.Output, testing::Not(HasSubstr("already running")));
}

// Started from the desktop's menu, the second copy has nobody reading its terminal: it shows its notice on the screen,
// waits for the player to close it, and ends as it does on a terminal.
TEST(StartUp, ASecondCopyOnADisplayShowsItsNoticeUntilClosedAndEndsAsOnATerminal)
{
    const TempFolder data;
    const BootScene::DataFolderLock first(data.Path() / "crovask");
    ASSERT_TRUE(first.IsHeld());
    const QColor Panel("#1c1518");
    for (const QSize size : {QSize(1280, 720), QSize(2560, 1080)})
    {
        const HeldPort port;
        auto second = std::async(std::launch::async, [&] {
            return Start(fmt::format("env XDG_DATA_HOME={} QT_QPA_PLATFORM=vnc:size={}x{}:port={} "
                                     "QT_QUICK_BACKEND=software timeout 30",
                                     data.Path().string(), size.width(), size.height(), port.Number()),
                         Game, "/noaudio");
        });
        Viewer viewer(port.Number());
        // The notice is up once the middle of the screen shows the panel's ground.
        QImage screen = viewer.Look();
        const auto noticeShown = [&] { return screen.pixelColor(size.width() / 2, size.height() / 2 - 5) == Panel; };
        for (int tries = 0; tries < 100 && !noticeShown(); ++tries, usleep(100'000))
            screen = viewer.Look();
        EXPECT_TRUE(noticeShown()) << "no notice";
        EXPECT_EQ(screen.pixelColor(5, 5), QColor(Qt::black)) << "the notice fills the screen";
        const QDir shots(QCoreApplication::applicationDirPath() + "/../screenshots");
        ASSERT_TRUE(shots.mkpath("."));
        screen.save(shots.filePath(QString("second-copy-%1x%2.png").arg(size.width()).arg(size.height())));
        EXPECT_EQ(second.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout)
            << "it ended before the player closed the notice";
        viewer.Press(0xff0d); // Return
        const Outcome ended = second.get();
        EXPECT_EQ(ended.ExitCode, 1) << ended.Output;
        EXPECT_THAT(ended.Output, HasSubstr("the game is already running on this data folder"));
    }
}

TEST(StartUp, WithoutADisplayOrItsContentTheGameSaysSoInOneLine)
{
    const Outcome noDisplay = Start(Bare, Game);
    EXPECT_EQ(noDisplay.ExitCode, 1);
    EXPECT_THAT(noDisplay.Output, HasSubstr("no window can be opened: there is no display"));
    EXPECT_EQ(LinesOf(noDisplay.Output), 1u) << noDisplay.Output;

    const Outcome unreachable = Start(Bare + " DISPLAY=:65000", Game);
    EXPECT_EQ(unreachable.ExitCode, 1);
    EXPECT_THAT(unreachable.Output, HasSubstr("the display :65000 cannot be reached"));
    EXPECT_EQ(LinesOf(unreachable.Output), 1u) << unreachable.Output;

    // A copy of the program far from the folder it came with.
    const TempFolder away;
    std::filesystem::copy_file(Game, away.Path() / "crovask");
    const Outcome lost = Start(Bare + " QT_QPA_PLATFORM=offscreen", away.Path() / "crovask");
    EXPECT_EQ(lost.ExitCode, 1);
    EXPECT_THAT(lost.Output, AllOf(HasSubstr(fmt::format("not in {}", (away.Path() / "assets").string())),
                                   HasSubstr("audio, locale, rules")));
    EXPECT_EQ(LinesOf(lost.Output), 1u) << lost.Output;
}
}
