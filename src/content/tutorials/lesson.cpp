/*
 * Turns lessons written as JSON into timelines and checks them in three stages. ReadLesson reads
 * the text into the records below, passes each step through CheckStep and then LayOut, and moves
 * the time on by one step length. ReadLessons does this for the listed lessons and then checks the
 * links between them. CheckLesson compares the names in a finished timeline with the game's
 * content, and returns its faults as a list where the readers throw.
 */
#include "content/tutorials/lesson.h"

#include "cards/card_data.h"
#include "content/game_content.h"
#include "runtime/files.h"
#include "runtime/json_text.h"
#include "state/game_action.h"
#include "state/map/map_data.h"

#include <algorithm>

namespace Crovask::Tutorials
{
namespace
{
// -- The lesson as it is written --------------------------------------------------------------------------------------

struct AwaitRecord
{
    void Describe(Archive& archive)
    {
        archive.Required("Action", Action);
        archive.Member("Allow", Allow);
        archive.Member("Mode", Mode);
        archive.Member("Messages", Messages);
        archive.Member("Input", Input);
    }

    // Written without its namespace, which IsActionClass and ActionSignal put in front.
    std::string Action;
    std::vector<std::string> Allow;
    TutorialActions Mode = TutorialActions::WaitUntilActionProcessed;
    int Messages = 0;
    bool Input = false;
};

struct StepRecord
{
    void Describe(Archive& archive)
    {
        archive.Member("Say", Say);
        archive.Member("Point", Point);
        archive.Member("Await", Await);
        archive.Member("WaitFor", WaitFor);
        archive.Member("Press", Press);
        archive.Member("PickCity", PickCity);
        archive.Member("PickRegion", PickRegion);
        archive.Member("SubmitCard", SubmitCard);
        archive.Member("OfferCities", OfferCities);
        archive.Member("CombatCard", CombatCard);
        archive.Member("Influence", Influence);
        archive.Member("BlockPortraits", BlockPortraits);
        archive.Member("SwitchTo", SwitchTo);
    }

    // Counts kinds of wait, not their entries: two buttons in Press count as one, while Press
    // together with PickCity counts as two and is refused. Say, Point, OfferCities, CombatCard,
    // Influence and BlockPortraits only accompany a step, so they are left out.
    int CountWaits() const
    {
        return int(Await.has_value()) + int(WaitFor.has_value()) + int(!Press.empty()) + int(!PickCity.empty()) +
               int(PickRegion) + int(!SubmitCard.empty()) + int(!SwitchTo.empty());
    }

    std::string Say;
    std::string Point;
    std::optional<AwaitRecord> Await;
    // Optional, because ContinueInput is itself a value that can be written and so cannot stand
    // for "no wait".
    std::optional<TutorialWait> WaitFor;
    std::vector<std::string> Press;
    std::vector<std::string> PickCity;
    bool PickRegion = false;
    std::string SubmitCard;
    std::vector<std::string> OfferCities;
    std::string CombatCard;
    // Either empty or exactly two shares, from and to; CheckStep refuses other sizes.
    std::vector<float> Influence;
    bool BlockPortraits = false;
    std::string SwitchTo;
};

struct SectionRecord
{
    void Describe(Archive& archive)
    {
        archive.Required("Name", Name);
        archive.Member("Title", Title);
        archive.Required("Steps", Steps);
    }

    std::string Name;
    // A text key, unlike Name, which also identifies the section in error messages. It may stay
    // empty, and TextKeysOf then leaves it out.
    std::string Title;
    std::vector<StepRecord> Steps;
};

struct NextRecord
{
    void Describe(Archive& archive)
    {
        archive.Required("Lesson", Lesson);
        archive.Member("Reload", Reload);
    }

    std::string Lesson;
    bool Reload = true;
};

struct LessonRecord
{
    void Describe(Archive& archive)
    {
        archive.Required("Group", Group);
        archive.Member("Side", Side);
        archive.Required("Emblem", Emblem);
        archive.Member("BlockSetup", BlockSetup);
        archive.Member("Rules", Rules);
        archive.Member("AlwaysAllow", AlwaysAllow);
        archive.Member("Save", Save);
        archive.Member("Next", Next);
        archive.Required("Sections", Sections);
    }

    LessonGroup Group = LessonGroup::General;
    LessonSide Side = LessonSide::Hunters;
    std::string Emblem;
    bool BlockSetup = false;
    Core::AdvancedRules Rules{};
    /// Allowed at every awaited step: the answers that the awaited action may ask for on its way.
    std::vector<std::string> AlwaysAllow;
    std::string Save;
    // Without it the lesson ends in a default EndMarker, whose empty NextTutorial means that
    // nothing follows.
    std::optional<NextRecord> Next;
    std::vector<SectionRecord> Sections;
};

struct OrderRecord
{
    void Describe(Archive& archive) { archive.Required("Lessons", Lessons); }

    // File names without ".json". Their order becomes the order of the lessons, and links between
    // lessons are checked against this list.
    std::vector<std::string> Lessons;
};

// Asks the table of action types to create an object under the full name and looks only at whether
// one came back; the object itself is dropped.
bool IsActionClass(const std::string& name)
{
    return Core::IGameAction::Types().Create(std::string(ActionSignal::GameActionNamespace) + name) != nullptr;
}

/// Lays one step out from `start`: the message over all of it, and its wait in the middle, where the playhead stops.
void LayOut(const StepRecord& step, double start, const std::vector<std::string>& alwaysAllow,
            TutorialTimeline& timeline)
{
    // With a StepLength of 0.5, a step that starts at 1.0 covers 1.0 to 1.5, and its wait stands
    // at 1.25.
    constexpr double half = StepLength / 2;
    const double middle = start + half;
    const TimelineClip whole{start, StepLength};
    const TimelineClip secondHalf{middle, half};

    // The final false makes this a mere offer that does not stop the lesson; PickCity adds its own
    // clip with true.
    if (!step.OfferCities.empty())
        timeline.Locations.push_back({whole, step.OfferCities, false});
    if (!step.CombatCard.empty())
        timeline.CombatCards.push_back({whole, step.CombatCard});
    // The move fills only the first half, so the track has arrived by the time the playhead
    // reaches the wait.
    if (step.Influence.size() == 2)
        timeline.Influence.push_back({{start, half}, step.Influence[0], step.Influence[1]});
    if (step.BlockPortraits)
        timeline.Portraits.push_back({whole});

    // One branch at most is taken, so a step with two waits would silently lose one; CheckStep
    // must therefore run first. A step with no wait of its own falls through to the last branch
    // and waits for the player to continue, which is how a step with only a message works.
    if (step.Await)
    {
        const AwaitRecord& await = *step.Await;
        // Copied because the step is const and the list grows by the lesson's AlwaysAllow. Names
        // found in both lists stay double.
        std::vector<std::string> allowed = await.Allow;
        allowed.insert(allowed.end(), alwaysAllow.begin(), alwaysAllow.end());
        timeline.Markers.push_back(
            {middle, ActionSignal{await.Action, std::move(allowed), await.Mode, await.Messages, await.Input}});
    }
    else if (step.WaitFor)
        timeline.Markers.push_back({middle, WaitSignal{*step.WaitFor}});
    else if (!step.Press.empty())
        timeline.Inputs.push_back({secondHalf, step.Press});
    else if (!step.PickCity.empty())
        timeline.Locations.push_back({secondHalf, step.PickCity, true});
    else if (step.PickRegion)
        timeline.Regions.push_back({secondHalf});
    else if (!step.SubmitCard.empty())
        timeline.CardSelections.push_back({secondHalf, step.SubmitCard});
    else if (!step.SwitchTo.empty())
        timeline.Markers.push_back({middle, SwitchSignal{step.SwitchTo}});
    else
        timeline.Markers.push_back({middle, WaitSignal{TutorialWait::ContinueInput}});
}

// Checks what LayOut takes for granted, and must run before it. `where` opens each message, so
// that the author can find the step.
void CheckStep(const StepRecord& step, const std::string& where)
{
    Require<DataError>(step.CountWaits() <= 1, "{} waits for more than one thing", where);
    // A message without a wait passes, as does a wait without a message. A step with neither would
    // stop the player with nothing on screen to explain it.
    Require<DataError>(!step.Say.empty() || step.CountWaits() == 1, "{} says nothing and waits for nothing", where);
    Require<DataError>(step.Influence.empty() || step.Influence.size() == 2,
                       "{} moves the influence from one share to "
                       "another, and gives two numbers for it",
                       where);
    if (!step.Await)
        return;
    // A wait for an action that no class answers to would leave the lesson stopped for good.
    Require<DataError>(IsActionClass(step.Await->Action), "{} waits for \"{}\", which is no game action", where,
                       step.Await->Action);
    // AlwaysAllow is not looked at here, since ReadLesson checks it once for the whole lesson.
    for (const std::string& allowed : step.Await->Allow)
        Require<DataError>(IsActionClass(allowed), "{} allows \"{}\", which is no game action", where, allowed);
}
}

// The awaited action itself is not added; ActionType gives that one.
std::vector<std::string> ActionSignal::AllowedActions() const
{
    std::vector<std::string> types;
    for (const std::string& name : Allowed)
        types.push_back(std::string(GameActionNamespace) + name);
    return types;
}

TutorialAsset ReadLesson(std::string_view text, const std::string& name)
{
    const auto record =
        ReadJson<LessonRecord>(text, {.Style = Dialect::Content, .Source = "the lesson \"" + name + "\""});
    Require<DataError>(!record.Sections.empty(), "The lesson \"{}\" has no sections", name);
    for (const std::string& allowed : record.AlwaysAllow)
        Require<DataError>(IsActionClass(allowed), "The lesson \"{}\" always allows \"{}\", which is no game action",
                           name, allowed);

    // Filled in here through a mutable pointer. The asset receives it as a pointer to const, so
    // users of the lesson share one timeline that they cannot change through it.
    auto timeline = std::make_shared<TutorialTimeline>();
    timeline->Name = name;
    // The start of the next step, running on across sections. Sections of 3 and 2 steps cover 0 to
    // 1.5 and 1.5 to 2.5; the end marker then stands at 2.75 and the duration is 3.0.
    double time = 0;
    for (const SectionRecord& section : record.Sections)
    {
        Require<DataError>(!section.Steps.empty(), "The section \"{}\" of the lesson \"{}\" has no steps", section.Name,
                           name);
        // Kept because the loop moves time on, and the section's clip needs both ends.
        const double start = time;
        const int steps = static_cast<int>(section.Steps.size());
        for (int index = 0; index < steps; ++index)
        {
            const StepRecord& step = section.Steps[index];
            CheckStep(step,
                      fmt::format("Step {} of the section \"{}\" of the lesson \"{}\"", index + 1, section.Name, name));
            // A silent step adds no message but still counts: if the second of three steps is
            // silent, the messages are numbered 1 and 3 of 3.
            if (!step.Say.empty())
                timeline->Messages.push_back({{time, StepLength}, step.Say, step.Point, index + 1, steps});
            LayOut(step, time, record.AlwaysAllow, *timeline);
            time += StepLength;
        }
        // Added after the steps, when the section's length is known.
        timeline->Sections.push_back({{start, time - start}, section.Name, section.Title});
    }

    EndMarker end;
    if (record.Next)
        end = {record.Next->Lesson, record.Next->Reload};
    // The end gets a step's length of its own, so its marker lies beyond the last step's and
    // remains last after the sort. ReadLessons relies on that.
    timeline->Markers.push_back({time + StepLength / 2, end});
    timeline->Duration = time + StepLength;
    // Laid out in the order of time already; only the end comes last.
    std::ranges::sort(timeline->Markers, {}, &TimelineMarker::Time);

    return {.Name = name,
            .Group = record.Group,
            .Side = record.Side,
            .Emblem = record.Emblem,
            .BlockSetup = record.BlockSetup,
            .Rules = record.Rules,
            .SaveFile = record.Save,
            .MasterTimeline = std::move(timeline)};
}

// Only the lessons named in "order.json" are read. The first that is missing or wrong ends the
// reading with an exception.
std::vector<TutorialAsset> ReadLessons(const std::filesystem::path& folder)
{
    const auto order = ReadJson<OrderRecord>(ReadFile(folder / "order.json"),
                                             {.Style = Dialect::Content, .Source = "the order of the lessons"});
    std::vector<TutorialAsset> lessons;
    for (const std::string& name : order.Lessons)
        lessons.push_back(ReadLesson(ReadFile(folder / (name + ".json")), name));

    // Looks in the written order, not in the finished assets, as a link may point forwards or
    // backwards.
    const auto isLesson = [&](const std::string& name) {
        return std::ranges::find(order.Lessons, name) != order.Lessons.end();
    };
    // A second pass over the finished timelines, because the targets of a link are kept in
    // EndMarker and SwitchSignal.
    for (const TutorialAsset& lesson : lessons)
    {
        // std::get throws if the last marker is not the end, so this depends on the marker order
        // that ReadLesson leaves.
        const auto& end = std::get<EndMarker>(lesson.MasterTimeline->Markers.back().What);
        // An empty name is allowed, as it closes a chain of lessons.
        Require<DataError>(end.NextTutorial.empty() || isLesson(end.NextTutorial),
                           "The lesson \"{}\" leads to \"{}\", which is no lesson", lesson.Name, end.NextTutorial);
        // Each switch is checked too, since a lesson can hold several besides its one end.
        for (const TimelineMarker& marker : lesson.MasterTimeline->Markers)
            if (const auto* to = std::get_if<SwitchSignal>(&marker.What))
                Require<DataError>(isLesson(to->Timeline), "The lesson \"{}\" switches to \"{}\", which is no lesson",
                                   lesson.Name, to->Timeline);
    }
    return lessons;
}

void GuideEntry::Describe(Archive& archive)
{
    archive.Required("Name", Name);
    archive.Required("Title", Title);
    archive.Required("Pages", Pages);
    // The one optional field; an entry that leaves it out keeps the default of true.
    archive.Member("OnlyOnce", OnlyOnce);
}

std::vector<GuideEntry> ReadGuide(const std::filesystem::path& folder)
{
    // The file is an object with the list under "Entries", so this wrapper exists only to read it.
    struct GuideRecord
    {
        void Describe(Archive& archive) { archive.Required("Entries", Entries); }

        std::vector<GuideEntry> Entries;
    };
    return ReadJson<GuideRecord>(ReadFile(folder / "guide.json"), {.Style = Dialect::Content, .Source = "the guide"})
        .Entries;
}

// The title and summary keys are built from the lesson's name and are listed for any lesson. Keys
// used twice are listed twice.
std::vector<std::string> TextKeysOf(const TutorialAsset& lesson)
{
    std::vector<std::string> keys{lesson.TitleKey(), lesson.SummaryKey()};
    for (const SectionClip& section : lesson.MasterTimeline->Sections)
        if (!section.Title.empty())
            keys.push_back(section.Title);
    // No test for empty text is needed, as ReadLesson adds a message only when Say has words.
    for (const MessageClip& message : lesson.MasterTimeline->Messages)
        keys.push_back(message.Text);
    return keys;
}

// Goes on after a fault, so one call reports them all; an empty list means that each name looked
// up was found.
std::vector<std::string> CheckLesson(const TutorialAsset& lesson, const GameContent& content)
{
    std::vector<std::string> faults;
    const DefinitionStore& definitions = content.Definitions();
    // The lookups pass their result as `found`, and a failed one becomes a fault worded with the
    // kind of thing sought.
    const auto expect = [&](bool found, std::string_view kind, const std::string& name) {
        if (!found)
            faults.push_back(
                fmt::format("The lesson \"{}\" names the {} \"{}\", which the game lacks", lesson.Name, kind, name));
    };
    const auto city = [&](const std::string& name) {
        expect(definitions.Find<Core::LocationData>(name), "city", name);
    };
    const auto card = [&](const std::string& name) { expect(definitions.Find<Core::CardData>(name), "card", name); };

    const TutorialTimeline& timeline = *lesson.MasterTimeline;
    // Holds both the cities merely offered and those that the lesson waits for, so one loop covers
    // OfferCities and PickCity.
    for (const LocationClip& clip : timeline.Locations)
        std::ranges::for_each(clip.Locations, city);
    for (const CardCarouselClip& clip : timeline.CardSelections)
        card(clip.Card);
    for (const CombatCardClip& clip : timeline.CombatCards)
        card(clip.Card);
    for (const MessageClip& message : timeline.Messages)
    {
        // The number cut off is the length of the prefix: "city:Vienna" loses 5 characters and
        // leaves "Vienna", while "region:" takes 7. Text without one of these prefixes names a
        // control on screen, which the content cannot confirm, so it passes unchecked.
        const std::string& point = message.Point;
        if (point.starts_with("city:"))
            city(point.substr(5));
        else if (point.starts_with("card:"))
            card(point.substr(5));
        else if (point.starts_with("region:"))
            expect(definitions.Find<Core::RegionData>(point.substr(7)), "region", point.substr(7));
    }
    return faults;
}
}
