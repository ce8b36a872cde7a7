#pragma once

#include <QThreadPool>

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Crovask::FrontEnd
{
/// Writes and deletes files on another thread, strictly in the order asked, so that a slow disk never costs a frame.
///
/// The caller deletes a file as soon as it has asked for its successor to be written. When that write fails, the old
/// file is spared and stands in for the one that was never written: it goes when that one is deleted.
class BackgroundWriter
{
public:
    struct Outcome
    {
        std::filesystem::path File;
        /// Nothing when the file was written.
        std::optional<std::string> Failure;
    };

    BackgroundWriter() { _worker.setMaxThreadCount(1); }

    void Write(std::filesystem::path file, std::string contents);
    void Delete(std::filesystem::path file);
    void Finish() { _worker.waitForDone(); }

    /// Of the writes that have ended since the last call.
    std::vector<Outcome> TakeOutcomes();

private:
    void WriteNow(const std::filesystem::path& file, const std::string& contents);
    void DeleteNow(const std::filesystem::path& file);

    std::mutex _outcomesLock;
    std::vector<Outcome> _outcomes;

    // The worker's own.
    std::optional<std::filesystem::path> _lastWriteIfFailed;
    std::map<std::filesystem::path, std::filesystem::path> _standIns;

    /// Last, since its destructor finishes the work that is left.
    QThreadPool _worker;
};
}
