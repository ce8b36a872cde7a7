#pragma once

#include <chrono>
#include <cstddef>

namespace Crovask::Server::Relay
{
/// What may wait for a reader who keeps up: the frames of a turn or two of a busy room, which his socket takes as
/// they come.
inline constexpr std::size_t KeepingUpBytes = 256 * 1024;

/// What one connection and one room may cost the relay. Every limit that is reached is answered with a code and
/// logged once for the connection.
struct RelayLimits
{
    /// The longest message before `Hello`, and after it.
    std::size_t HelloFrameBytes = 4 * 1024;
    std::size_t FrameBytes = 64 * 1024;

    /// The token bucket of a connection: messages and bytes it may send at once, and how fast each refills.
    double BurstMessages = 1000;
    double MessagesPerSecond = 200;
    double BurstBytes = 4.0 * 1024 * 1024;
    double BytesPerSecond = 2.0 * 1024 * 1024;

    /// The relay pings a connection this often, and ends one from which nothing has come for the idle time. A message
    /// that has begun must also end within the idle time.
    std::chrono::milliseconds PingInterval = std::chrono::seconds(10);
    std::chrono::milliseconds IdleTimeOut = std::chrono::seconds(30);
    /// A connection that has not said `Hello` within this time is ended, pings answered or not.
    std::chrono::milliseconds HelloTimeOut = std::chrono::seconds(10);

    /// What may wait to be written to one connection. A reader slower than this is dropped; nobody else waits for him.
    std::size_t SendQueueBytes = 8 * 1024 * 1024;
    /// What may wait beyond `KeepingUpBytes` for every connection of the node together. Each connection's queue alone
    /// is bounded, but a crowd of them that never read would hold that many times over; once all of them hold this
    /// much, a reader who has more than `KeepingUpBytes` waiting is dropped as a slow one, while those who keep up are
    /// still written to.
    std::size_t NodeSendQueueBytes = 1024 * 1024 * 1024;

    /// What a room keeps for those who join later, and what every room of the node keeps together. A room's is
    /// below a send queue, so that a joiner can always take the whole of it.
    std::size_t CachedEventBytes = 6 * 1024 * 1024;
    std::size_t CachedEvents = 100000;
    std::size_t NodeCachedBytes = 256 * 1024 * 1024;

    /// Connections of one address that have been in no room for `RoomlessAfter`: beyond so many the oldest of them are
    /// ended, and near the node's cap of connections those of the address that holds the most such go first, to make
    /// way for a newcomer. A connection in a room never goes so. A party behind one address fits, in the lobby too;
    /// a stranger who opens connections to hold them and answers pings holds a few, not the share of one who plays.
    ///
    /// A connection whose Hello carried a session is a signed-in player's: he is no stranger, however long he waits in
    /// the lobby, and his connections count against none of this. Near the cap they go only once no stranger's can,
    /// and one player holds at most `ConnectionsPerPlayer` at once, a new one taking the place of his oldest: the game
    /// open once or twice, and a reconnection whose old line has not yet been seen to drop.
    std::size_t RoomlessConnectionsPerAddress = 64;
    std::chrono::milliseconds RoomlessAfter = std::chrono::seconds(60);
    std::size_t ConnectionsPerPlayer = 4;

    /// The rooms that one connection, and all the connections of one address, may hold open at once.
    std::size_t RoomsPerConnection = 4;
    std::size_t RoomsPerAddress = 32;
    /// New rooms that one connection, and all the connections of one address together, may make at once, and how many
    /// more a minute after that. A room made and left at once costs the node what a game's does and brings nobody a
    /// game: a crowd that churns rooms must not spend what the node makes for everyone. A player makes a room or two
    /// an hour; a party behind one address a few.
    std::size_t NewRoomsPerConnection = 3;
    std::size_t NewRoomsPerConnectionAMinute = 6;
    std::size_t NewRoomsPerAddress = 10;
    std::size_t NewRoomsPerAddressAMinute = 30;
    /// Joins by name that find no room, or rejoins that are refused: one connection is ended at so many, one address
    /// may make so many a minute (at once, then refilling), the addresses of one IPv6 /48 together so many an hour,
    /// and the whole node so many a minute, so that guessing the name of a private room takes longer than it waits.
    ///
    /// A private room is named by six random digits, 900,000 names. One IPv6 customer is given a /48, which holds
    /// 65,536 /64s, each of them an address to the limit a minute: without the /48's own count, he would try 655,360
    /// names at once and all of them within half a minute. With it he tries 60 at once and 60 an hour: 120 in a
    /// room's first hour, a chance of 0.013% of finding it, and 1,500 in a day, 0.17%; a chance of 1% takes him six
    /// days. A player who mistypes a code has ten tries a minute from his address. The node's own count holds back
    /// a crowd of networks together (36,000 names an hour, 4% of them), which no typing player comes near. It holds
    /// only an address (see `ShareKey`) that a join found no room from within the last hour: once it is spent, such
    /// an address is refused joins by name until it refills, while a player from any other address still joins a room
    /// by its name and takes back his seat, and joins of rooms already entered, random joins and new rooms still go
    /// for everyone. A crowd's addresses all guess, so the node's count still holds them together; beyond it, an
    /// address that has not guessed for an hour passes with the guesses it sends before the first has failed, as many
    /// as its own count holds, which count against the node all the same: 1,000 IPv4 addresses try 46,000 names in an
    /// hour at most, 5.1% of them, and the /64s of one /48 no more than its 60. A guess is counted as it is sent, and
    /// given back where it finds its room or fails for another reason: those sent together, on as many connections,
    /// pass no more than what is left for them.
    std::size_t FailedJoinsPerConnection = 5;
    std::size_t FailedJoinsPerMinute = 10;
    std::size_t FailedJoinsPerNetworkAnHour = 60;
    std::size_t FailedJoinsPerNodeAMinute = 600;

    /// The rooms a node holds open at once, for each of its I/O threads; 0: as many as are made. None by default: what
    /// a core carries depends on the core and on what its rooms send, and the busy share below measures it, where a
    /// count of rooms would stop a fast core short of what it holds and let a slow one take more.
    std::size_t RoomsPerThread = 0;
    /// A node makes no new rooms on an I/O thread that has run this late for half a second, until it has run on time
    /// for a second: what it carries stays near what it can, and its rooms' events wait for milliseconds rather than
    /// seconds. Joins and rejoins of the rooms it has still go. 0: it makes rooms however late it runs.
    std::chrono::milliseconds BusyLag = std::chrono::milliseconds(50);
    /// A node makes no new rooms on an I/O thread that has run, or stood ready to run, for this share of a half second,
    /// in percent, at any time in the last second and a half, so that a crowd that keeps asking does not get past it
    /// in a moment's lull; nor while the rooms it made in the last second and a half, whose load has not shown yet,
    /// would take it there. 0: it makes rooms however busy the thread is.
    ///
    /// A core's echoes keep their 20 ms near a share of 0.9, fast core or one shared with another program, and past it
    /// they go to hundreds of milliseconds within a few rooms more. The share in a thread that has filled to its bound
    /// ends a few points above it, as the rooms taken last show their load: at 85% it ends between 0.85 and 0.89, a
    /// tenth or less short of what the core holds, where 80% stopped it a sixth short.
    std::size_t BusyPercent = 85;
    /// Before their load shows, a thread makes at most as many new rooms as it had before them and as its share leaves
    /// room for at what its older rooms cost, but this many on an idle thread, fewer as its share nears the bound: a
    /// burst of new rooms meets the thread's limit as their load comes, not once it has come, and overshoots it by so
    /// many rooms at most.
    std::size_t RoomsAtOnce = 100;
    /// Of those that come so, the most that one address's connections together may have made in the last second
    /// and a half, so that no stranger spends them for everyone else.
    std::size_t RoomsAtOncePerAddress = 10;
    /// A new room that its thread does not take yet waits this long at most for one, in line with the others on that
    /// thread, a network's in turn with every other's, before it is refused (32747): the rooms taken lately have shown
    /// their load by then, and a crowd that waits asks no more meanwhile, where one that is refused and asks again
    /// costs the thread as much as rooms do. 0: refused at once.
    std::chrono::milliseconds RoomWait = std::chrono::milliseconds(2000);

    /// Hellos whose session is being looked up, or waits to be, of one network (an IPv6 /48, or any other address),
    /// and of the whole node. A network's are looked up two at a time, behind those of other networks; a Hello beyond
    /// either is answered at once that the server is busy (32747), and its connection closed, so that a network that
    /// sends tickets to be looked up by the thousand delays nobody else's Welcome. A party behind one address fits.
    std::size_t SessionLookupsPerNetwork = 32;
    std::size_t SessionLookupsPerNode = 512;

    /// The lobby's list holds at most this many rooms, and is pushed at most this often.
    std::size_t ListedRooms = 1000;
    std::chrono::milliseconds ListInterval = std::chrono::milliseconds(100);

    /// How long a shutdown waits for connections to close before it ends them.
    std::chrono::milliseconds ShutdownGrace = std::chrono::seconds(3);
};
}
