/*
 * Runs queued writes and deletes one at a time on a single worker thread. `Write` and `Delete`
 * move their arguments into the job, so nothing of the caller's is read later. Outcomes come back
 * under `_outcomesLock`; the failure records belong to the worker and need no lock.
 */
#include "front_end/saves/background_writer.h"

#include "runtime/files.h"

namespace Crovask::FrontEnd
{
void BackgroundWriter::Write(std::filesystem::path file, std::string contents)
{
    _worker.start([this, file = std::move(file), contents = std::move(contents)] { WriteNow(file, contents); });
}

void BackgroundWriter::Delete(std::filesystem::path file)
{
    _worker.start([this, file = std::move(file)] { DeleteNow(file); });
}

std::vector<BackgroundWriter::Outcome> BackgroundWriter::TakeOutcomes()
{
    const std::lock_guard lock(_outcomesLock);
    return std::exchange(_outcomes, {});
}

void BackgroundWriter::WriteNow(const std::filesystem::path& file, const std::string& contents)
{
    Outcome outcome{file};
    try
    {
        WriteFileSafely(file, contents);
        _lastWriteIfFailed.reset();
    }
    catch (const std::exception& error)
    {
        outcome.Failure = error.what();
        _lastWriteIfFailed = file;
    }
    const std::lock_guard lock(_outcomesLock);
    _outcomes.push_back(std::move(outcome));
}

void BackgroundWriter::DeleteNow(const std::filesystem::path& file)
{
    const auto standIn = _standIns.extract(file);
    const std::filesystem::path& onDisk = standIn ? standIn.mapped() : file;
    if (_lastWriteIfFailed && file != *_lastWriteIfFailed && file.parent_path() == _lastWriteIfFailed->parent_path())
    {
        _standIns[*_lastWriteIfFailed] = onDisk;
        return;
    }
    std::error_code alreadyGone;
    std::filesystem::remove(onDisk, alreadyGone);
    std::filesystem::remove(file, alreadyGone);
}
}
