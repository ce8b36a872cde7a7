#pragma once

#include "server/backend/secrets.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace Crovask::Server::Backend
{
/// Where a mail goes: to the mail server of `Url` when one is set, else into the outbox folder as one file a mail.
struct MailSettings
{
    /// "smtp://host:587", on which the server must turn to TLS by STARTTLS, or "smtps://host:465", TLS from the first
    /// byte. Empty: the outbox.
    std::string Url;
    /// False only for a relay on this machine, spoken to in the clear.
    bool Tls = true;
    /// The login at the mail server; none when `User` is empty.
    std::string User;
    std::string Password;
    /// The certificates that the mail server's must chain to; empty: the system's. The check is never off.
    std::filesystem::path CaFile;
    std::string From = "crovask-server@localhost";
    std::filesystem::path Outbox;

    /// One try at one mail: to reach the mail server, and to be done with it.
    std::chrono::milliseconds ConnectTimeout = std::chrono::seconds(10);
    std::chrono::milliseconds Timeout = std::chrono::seconds(60);
    /// Tries at a mail before it is given up, the first pause between them, which doubles, and the mails that may
    /// wait to be sent before more are dropped.
    int Attempts = 3;
    std::chrono::milliseconds RetryPause = std::chrono::seconds(20);
    std::size_t QueueLength = 200;
};

/// What the backend needs besides its database. Every field has a default that serves one machine.
struct BackendSettings
{
    /// The title content: news, challenges, catalogs, title data and pictures. Read again whenever its files change.
    std::filesystem::path ContentFolder;
    MailSettings Mail;
    /// Whether clients reach the server over TLS, so that file addresses begin https://.
    bool Tls = false;

    std::chrono::seconds SessionLifetime = std::chrono::hours(24);
    std::chrono::seconds RecoveryLifetime = std::chrono::hours(1);
    /// Sign-in attempts within `LimitWindow`: from one address to one account, and from one address to any, before
    /// more are refused until the window has passed.
    int FailuresPerAccountAndAddress = 10;
    int FailuresPerAddress = 100;
    /// Failed sign-ins to one account from everywhere within `LimitWindow`, past which each attempt from an address
    /// the account has not signed in from waits: `FirstSignInDelay`, then twice as long each time, at most
    /// `LongestSignInDelay`. Its owner, from an address he signed in from within `KnownAddressLifetime`, never waits.
    int FailuresPerAccount = 10;
    std::chrono::seconds FirstSignInDelay = std::chrono::seconds(1);
    std::chrono::seconds LongestSignInDelay = std::chrono::minutes(5);
    std::chrono::seconds KnownAddressLifetime = std::chrono::days(90);
    std::chrono::seconds LimitWindow = std::chrono::minutes(15);
    /// Accounts made, and password resets tried, from one address within `LimitWindow`.
    int AccountsPerAddress = 20;
    int ResetsPerAddress = 10;
    /// Recovery mails to one account within `LimitWindow`, whoever asks for them. They go to the account's own
    /// address alone, and each code lasts `RecoveryLifetime`, longer than the window: when strangers spend this, the
    /// owner's inbox holds a code that still works.
    int RecoveryMailsPerAccount = 5;
    /// The most friend entries a player may hold, and the most requests from others that may wait in his list.
    int MaxFriends = 200;
    int MaxFriendRequests = 50;
    /// The most one game adds to a statistic of the game's counts or distances (a game's outcome adds one), and the
    /// most games one write of statistics may carry: those a game kept while it found no server, sent together.
    std::int64_t MaxStatisticStepPerGame = 10000;
    std::int64_t MaxGamesPerWrite = 100;
    /// The most games whose rise one statistic of one player takes within an hour, however many writes bring them: a
    /// full write of games kept offline, each of them a minute or more.
    std::int64_t MaxGamesPerHour = 100;
    /// The threads that hash passwords and device secrets, and how many hashes may wait for them before more are
    /// refused with 503. Each waiting hash holds one of the listener's workers, which come on top of these.
    unsigned HashThreads = 2;
    std::size_t HashQueue = 64;
    /// The hashes that the calls from one address (an IPv6 one by its /64) may hold in the pool at once, running or
    /// waiting, once it is a quarter full; more are answered 503.
    std::size_t HashesPerAddress = 2;
    /// Failed sign-ins to e-mail addresses that have no account, from everywhere together, a minute: past them (and
    /// ten seconds' worth at once), sign-ins from addresses that an account does not know are answered 503 until the
    /// budget refills.
    unsigned NoAccountFailuresPerMinute = 600;
    /// How long a game invitation waits to be fetched; a room that nobody joined for so long is seldom still open.
    std::chrono::seconds InviteLifetime = std::chrono::minutes(10);

    Secrets::Cost PasswordCost = Secrets::PasswordCost;
    Secrets::Cost DeviceSecretCost = Secrets::DeviceSecretCost;

    /// Milliseconds since 1970-01-01 UTC. Tests set their own clock.
    std::function<std::int64_t()> Now = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
};

/// The title content of the server: assets/liveops in the data folder when an operator put one there, else the
/// nearest assets/liveops beside or above the program.
std::filesystem::path DefaultContentFolder(const std::filesystem::path& dataFolder);
}
