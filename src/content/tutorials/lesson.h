#pragma once

// A lesson is written as sections of steps, each a message and the one thing it waits for. Reading lays the steps out
// on a timeline, which the game plays beside a running game. docs/content.md describes the format.

#include "runtime/archive.h"
#include "state/game_config.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace Crovask
{
class GameContent;
}

namespace Crovask::Tutorials
{
/// How an awaited action is let through.
enum class TutorialActions
{
    None,
    /// At once; the lesson goes on once it has run.
    WaitUntilActionProcessed,
    /// Once the messages that follow have been read.
    ShowMessages,
    /// While the card that it plays is on show, the messages are read.
    ShowMessagesOnCardAnimationDialog,
    ShowMessagesOnCardInvokedDialog,
};

/// What else a step may wait for.
enum class TutorialWait
{
    ContinueInput,
    MovementEnded,
    DialogOpened,
    NextHunterPhase,
    NextMorvanePhase,
    NextCombatRound,
    PlottingSelectionStarted,
    CombatEnd,
};

enum class LessonGroup
{
    General,
    Hunters,
    Morvane,
};

/// The side that the person plays; the computer has the other.
enum class LessonSide
{
    Hunters,
    Morvane,
};

// -- The timeline that reading makes --------------------------------------------------------------------------------

struct TimelineClip
{
    double Start = 0;
    double Duration = 0;

    double End() const { return Start + Duration; }
    bool Covers(double time) const { return time >= Start && time < End(); }
};

struct SectionClip : TimelineClip
{
    std::string Name;
    /// The text key of its heading.
    std::string Title;
};

/// Stops the timeline until one of the buttons, named as on screen, is pressed.
struct InputClip : TimelineClip
{
    std::vector<std::string> Buttons;
};

/// What is pointed at: a control by its object name, or "city:Name", "region:Name", "card:Name".
struct MessageClip : TimelineClip
{
    std::string Text;
    std::string Point;
    /// The step's place in its section, from 1, and the section's length.
    int Step = 1;
    int Steps = 1;
};

/// Offers the cities on the map; with `ContinueOnSelected` the lesson waits until one of them is picked.
struct LocationClip : TimelineClip
{
    std::vector<std::string> Locations;
    bool ContinueOnSelected = false;
};

/// Waits until any region is picked.
struct RegionClip : TimelineClip
{};

/// Only this card may be submitted in the open carousel, and the lesson waits until it is.
struct CardCarouselClip : TimelineClip
{
    std::string Card;
};

/// The next combat card played must be this one.
struct CombatCardClip : TimelineClip
{
    std::string Card;
};

/// Moves the influence track between two shares of its length.
struct InfluenceClip : TimelineClip
{
    float From = 0;
    float To = 0;
};

/// The characters' seals cannot be pressed.
struct PortraitsClip : TimelineClip
{};

/// Stops the timeline until an action of the named class.
struct ActionSignal
{
    static constexpr std::string_view GameActionNamespace = "Crovask.Core.GameActions.";

    /// The full class names, as saves spell them.
    std::string ActionType() const { return std::string(GameActionNamespace) + ActionName; }
    std::vector<std::string> AllowedActions() const;

    std::string ActionName;
    std::vector<std::string> Allowed;
    TutorialActions Mode = TutorialActions::WaitUntilActionProcessed;
    int NumMessages = 0;
    bool RequireInputToContinue = false;
};

struct WaitSignal
{
    TutorialWait Kind = TutorialWait::ContinueInput;
};

struct EndMarker
{
    /// Empty after the last lesson of a group.
    std::string NextTutorial;
    /// The next lesson starts a fresh game.
    bool ReloadRequired = true;
};

/// Stops the lesson and sets another lesson's timeline in its place, not yet playing.
struct SwitchSignal
{
    /// The lesson whose timeline comes next.
    std::string Timeline;
};

struct TimelineMarker
{
    double Time = 0;
    std::variant<ActionSignal, WaitSignal, EndMarker, SwitchSignal> What;
};

struct TutorialTimeline
{
    std::string Name;
    double Duration = 0;
    std::vector<SectionClip> Sections;
    std::vector<InputClip> Inputs;
    std::vector<MessageClip> Messages;
    std::vector<LocationClip> Locations;
    std::vector<RegionClip> Regions;
    std::vector<CardCarouselClip> CardSelections;
    std::vector<CombatCardClip> CombatCards;
    std::vector<InfluenceClip> Influence;
    std::vector<PortraitsClip> Portraits;
    /// In the order of their times.
    std::vector<TimelineMarker> Markers;
};

/// One lesson, as the learn-to-play screen lists it and the game plays it.
struct TutorialAsset
{
    std::string Name;
    LessonGroup Group = LessonGroup::General;
    LessonSide Side = LessonSide::Hunters;
    /// The emblem beside its title.
    std::string Emblem;
    /// Hunters are placed only once the lesson is over.
    bool BlockSetup = false;
    /// The optional rules of its game.
    Core::AdvancedRules Rules{};
    /// The position that it starts from, below the lessons folder; empty for a fresh game.
    std::string SaveFile;
    std::shared_ptr<const TutorialTimeline> MasterTimeline;

    std::string TitleKey() const { return "tutorial_" + Name + "_title"; }
    std::string SummaryKey() const { return "tutorial_" + Name + "_summary"; }
};

/// The seconds that one step takes on the timeline.
inline constexpr double StepLength = 0.5;

/// Reads a lesson. Whatever is wrong with it, an action that no class answers to included, is a `DataError` that names
/// the lesson.
TutorialAsset ReadLesson(std::string_view text, const std::string& name);

/// Every lesson of the folder, in the order of its "order.json".
std::vector<TutorialAsset> ReadLessons(const std::filesystem::path& folder);

/// One entry of the guide that explains the game the first time its moment comes in an ordinary game.
struct GuideEntry
{
    void Describe(Archive& archive);

    /// As the entry's enumerator is spelt.
    std::string Name;
    std::string Title;
    /// The text keys of its pages, read one after another.
    std::vector<std::string> Pages;
    bool OnlyOnce = true;
};

/// The guide's entries, from the folder's "guide.json".
std::vector<GuideEntry> ReadGuide(const std::filesystem::path& folder);

/// What a lesson names that the content lacks: cities, regions and cards. Each fault names the lesson.
std::vector<std::string> CheckLesson(const TutorialAsset& lesson, const GameContent& content);

/// The text keys that a lesson shows: its title, summary, headings and notes.
std::vector<std::string> TextKeysOf(const TutorialAsset& lesson);
}
