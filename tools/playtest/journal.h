#pragma once

#include "playtest/options.h"
#include "runtime/subscription.h"

#include <deque>
#include <set>

namespace Crovask::Core
{
struct PersistentGameState;
}

namespace Crovask::Tests
{
class Screen;
}

namespace Crovask::Playtest
{
class Sight;

enum class Fault
{
    Stuck,
    Leak,
    Error,
    ReplayMismatch,
};

/// The record of one game's test: the last presses, the pictures, and the faults, which it prints. While it lives,
/// Qt's warnings and the log's errors are faults.
class Journal
{
public:
    Journal(const Options& options, std::int64_t seed);
    ~Journal();

    void Note(std::string step);

    /// Safe in the middle of a frame: the fault is printed by the next `Print`. One that is known already is dropped.
    void Report(Fault fault, std::string what);
    /// False when there is nothing new. Without a screen, the report has no picture.
    bool Print(const Tests::Screen* screen, const Core::PersistentGameState* record);

    /// Reports the raw keys and unfilled parameters among the texts.
    void Proofread(const Sight& sight);
    /// With `--shots`, takes a picture unless there is one of that name.
    void Illustrate(const Tests::Screen& screen, const QString& name) const;

    int Count(Fault fault) const;

private:
    using Finding = std::pair<Fault, std::string>;

    void OnLogLine(bool isError, std::string_view line);
    std::filesystem::path Folder() const;

    const Options& _options;
    std::int64_t _seed;
    std::deque<std::string> _steps;
    std::vector<Finding> _findings;
    size_t _printed = 0;
    std::set<QString> _proofread;
    Subscription _listening;
};
}
