#pragma once

#include "content/tutorials/lesson.h"

#include <filesystem>

namespace Crovask::Tutorials
{
/// The lessons that ship with the game, read once from the assets' "tutorials" folder.
class LessonLibrary
{
public:
    explicit LessonLibrary(std::filesystem::path assets) : _folder(std::move(assets) / "tutorials") {}
    LessonLibrary(std::vector<TutorialAsset> lessons, std::vector<GuideEntry> guide)
        : _lessons(std::move(lessons)), _read(true), _guide(std::move(guide)), _guideRead(true)
    {}

    const std::filesystem::path& Folder() const { return _folder; }

    /// In the order in which they are taught. Throws a `DataError` when a lesson is refused.
    const std::vector<TutorialAsset>& All() const
    {
        if (!_read)
        {
            _lessons = ReadLessons(_folder);
            _read = true;
        }
        return _lessons;
    }

    const std::vector<GuideEntry>& Guide() const
    {
        if (!_guideRead)
        {
            _guide = ReadGuide(_folder);
            _guideRead = true;
        }
        return _guide;
    }

    /// Null for a name that is no lesson.
    const TutorialAsset* Find(const std::string& name) const
    {
        for (const TutorialAsset& lesson : All())
            if (lesson.Name == name)
                return &lesson;
        return nullptr;
    }

private:
    std::filesystem::path _folder;
    mutable std::vector<TutorialAsset> _lessons;
    mutable bool _read = false;
    mutable std::vector<GuideEntry> _guide;
    mutable bool _guideRead = false;
};
}
