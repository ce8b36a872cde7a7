#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Crovask
{
class Archive;
}

namespace Crovask::Online
{
/// What a machine needs to come back into its seat of a started game when the process, not only the line, was lost:
/// where the room lives, the seat's actor number and the secret that proves it, and the member id that the game's
/// seats name. The secret is a credential, so the file is the owner's alone.
struct RejoinRecord
{
    void Describe(Archive& archive);

    /// The relay's address, such as "ws://127.0.0.1:7480/relay".
    std::string Relay;
    std::string Room;
    int Actor = 0;
    std::string Secret;
    std::string MemberId;
    /// The name under which he is listed in the room.
    std::string Name;
    /// Milliseconds since the epoch when this machine was last in the room, and how long the room keeps a member who
    /// has gone from then on.
    std::int64_t LastSeen = 0;
    int TimeToLive = 0;

    /// Whether the room still keeps the seat at that moment: the time-to-live counts from when the line went, which
    /// was after `LastSeen`, so this never promises a seat that has gone.
    bool IsKeptAt(std::int64_t now) const { return now < LastSeen + TimeToLive; }
};

/// The record's file in the data folder.
inline constexpr const char* RejoinRecordFileName = "online_rejoin.json";

/// The record in its file.
class RejoinRecordFile
{
public:
    /// Milliseconds since the epoch.
    static std::int64_t WallClock();

    explicit RejoinRecordFile(std::filesystem::path file, std::function<std::int64_t()> now = WallClock);

    /// The record, while the room keeps the seat; none when there is none, it cannot be read, or its time is up, and
    /// then the file goes.
    std::optional<RejoinRecord> Load() const;
    /// Writes it, stamped with the time now; false when it cannot be written, which is logged.
    bool Save(RejoinRecord record) const;
    void Clear() const;

    const std::filesystem::path& Path() const { return _file; }

private:
    std::filesystem::path _file;
    std::function<std::int64_t()> _now;
};
}
