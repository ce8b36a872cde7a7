/*
 * Keeps the seat of an online game on disk so that a restarted process can claim it again. Save
 * stamps the record with the current time, and Load returns it only while that stamp plus the
 * time-to-live lies ahead. File errors end in a log line or an empty result rather than an
 * exception.
 */
#include "online/core/rejoin_record.h"

#include "runtime/archive.h"
#include "runtime/files.h"
#include "runtime/json_text.h"
#include "runtime/log.h"

namespace Crovask::Online
{
void RejoinRecord::Describe(Archive& archive)
{
    archive.Member("Relay", Relay);
    archive.Member("Room", Room);
    archive.Member("Actor", Actor);
    archive.Member("Secret", Secret);
    archive.Member("MemberId", MemberId);
    archive.Member("Name", Name);
    archive.Member("LastSeen", LastSeen);
    archive.Member("TimeToLive", TimeToLive);
}

std::int64_t RejoinRecordFile::WallClock()
{
    using namespace std::chrono;
    // The stamp is compared by a later process, so it needs a clock whose epoch outlives this one.
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

RejoinRecordFile::RejoinRecordFile(std::filesystem::path file, std::function<std::int64_t()> now)
    : _file(std::move(file)), _now(std::move(now))
{}

std::optional<RejoinRecord> RejoinRecordFile::Load() const
{
    std::error_code error;
    if (!std::filesystem::exists(_file, error))
        return std::nullopt;
    try
    {
        RejoinRecord record = ReadJson<RejoinRecord>(ReadFile(_file));
        // Stamped at 1000 with a time-to-live of 500, a record is good at 1499 and refused at
        // 1500.
        if (record.IsKeptAt(_now()) && !record.Room.empty() && !record.Secret.empty() && !record.MemberId.empty())
            return record;
        Log::Info("The seat of room {} is no longer kept", record.Room);
    }
    catch (const std::exception& fault)
    {
        Log::Warning("The record of the last online game cannot be read: {}", fault.what());
    }
    // Reached by refused and unreadable records alike.
    Clear();
    return std::nullopt;
}

bool RejoinRecordFile::Save(RejoinRecord record) const
{
    record.LastSeen = _now();
    try
    {
        WriteFileSafely(_file, WriteJson(record), FileAccess::OwnerOnly);
        return true;
    }
    catch (const std::exception& fault)
    {
        Log::Warning("{}", fault.what());
        return false;
    }
}

void RejoinRecordFile::Clear() const
{
    std::error_code ignored;
    std::filesystem::remove(_file, ignored);
}
}
