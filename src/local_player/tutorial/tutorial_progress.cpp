/*
 * Keeps the lesson record as one JSON text in storage. Reading the names, adding one and checking
 * a set of them all go through the same parsing helper, and nothing is held in memory between
 * calls. Adding reads the whole record, changes it and writes it all back.
 */
#include "local_player/tutorial/tutorial_progress.h"

#include "app/storage/storage.h"
#include "runtime/json_text.h"
#include "runtime/log.h"

#include <algorithm>

namespace Crovask::Tutorials
{
namespace
{
constexpr auto UnreadableCopy = "tutorials_unreadable";

struct CachedTutorial
{
    void Describe(Archive& archive) { archive.Required("name", name); }

    std::string name;
};

struct CachedTutorialProgress
{
    void Describe(Archive& archive) { archive.Required("tutorials", tutorials); }

    std::vector<CachedTutorial> tutorials;
};

/// Null when the file is missing or cannot be read.
std::optional<CachedTutorialProgress> Read(const App::IStorage& storage, std::string* unreadable = nullptr)
{
    if (!storage.Exists(TutorialProgress::FileName))
        return std::nullopt;
    const std::optional<std::string> text = storage.LoadString(TutorialProgress::FileName);
    if (!text)
        return std::nullopt;
    try
    {
        return ReadJson<CachedTutorialProgress>(*text, {.Style = Dialect::Content, .Source = "the lesson progress"});
    }
    catch (const DataError& refusal)
    {
        Log::Warning("The record of finished lessons cannot be read, and counts as empty: {}", refusal.what());
        // Set only for a text that was loaded but did not parse; when the file is missing, the
        // caller's string stays as it was.
        if (unreadable)
            *unreadable = *text;
        return std::nullopt;
    }
}
}

std::vector<std::string> TutorialProgress::Load(const App::IStorage& storage)
{
    std::vector<std::string> names;
    if (const auto progress = Read(storage))
        for (const CachedTutorial& entry : progress->tutorials)
            names.push_back(entry.name);
    return names;
}

void TutorialProgress::Record(App::IStorage& storage, const std::string& lesson)
{
    std::string unreadable;
    CachedTutorialProgress progress = Read(storage, &unreadable).value_or(CachedTutorialProgress{});
    // Comes before the save below, which replaces the stored text under the main name.
    if (!unreadable.empty())
        storage.SaveString(std::move(unreadable), UnreadableCopy);
    // With "a" and "b" on record, recording "a" again keeps that order and adds nothing, though
    // the file is still rewritten.
    if (std::ranges::none_of(progress.tutorials, [&](const CachedTutorial& entry) { return entry.name == lesson; }))
        progress.tutorials.push_back({lesson});
    storage.SaveString(WriteJson(progress, {.Style = Dialect::Content, .Indented = false}), FileName);
}

bool TutorialProgress::HasCompleted(const App::IStorage& storage, const std::vector<std::string>& lessons)
{
    // An empty list of lessons counts as completed, even with no record at all.
    const std::vector<std::string> done = Load(storage);
    return std::ranges::all_of(
        lessons, [&](const std::string& lesson) { return std::ranges::find(done, lesson) != done.end(); });
}
}
