/*
 * Lets a test answer the game's questions through the screen, as people at the table would. The
 * helpers search the item tree for what is available at that moment and keep none of it, so an
 * answer rests on the dialog or map as it is now. Begin has to come before any answer. HandOver
 * passes the device on, the picking methods answer a question the test expects, and PlayAlong
 * answers whatever comes, trying dialogs before the map.
 */
#include "local_player/prompts/prompt_table.h"

#include "game_screen/map/picking/map_selectables.h"
#include "state/sequences.h"

namespace Crovask::Tests
{
namespace
{
/// What can be pressed below an item right now.
template <class T = Engine::Selectable>
std::vector<T*> Pressable(QQuickItem& root, const QString& namePrefix = {})
{
    return Where(Engine::FindAllBelow<T>(&root),
                 [&](T* item) { return item->IsAvailable() && item->objectName().startsWith(namePrefix); });
}

template <class Predicate>
Engine::Selectable* FirstButton(QQuickItem& dialog, Predicate matches)
{
    const auto buttons = Where(Pressable(dialog), matches);
    return buttons.empty() ? nullptr : buttons.front();
}

Engine::Selectable* ButtonWithKey(QQuickItem& dialog, const QString& key)
{
    // A button without this property yields an invalid variant, which equals no string, so it is
    // passed over.
    return FirstButton(dialog, [&](QObject* button) { return button->property("key") == key; });
}
}

PromptTable::PromptTable(ScenarioOptions options) : GameTable(std::move(options))
{
    for (int seat = 0; seat < HunterCount; ++seat)
        Game.Hunter(seat).EmptyHanded();
    Game.Hunter(0).StartsAt("Paris");
    Game.Trail({"Metz", "Stuttgart", "Kassel", "Bremen", "North Sea", "London"});
    // The position is the seat and the value the person: seats 0 and 2 share one person, seats 1
    // and 3 another.
    SeatPeople({0, 1, 0, 1, 2});
}

void PromptTable::Begin()
{
    Open();
    if (Screen.Shows(QString::fromStdString(Context().Text("ui_pass_control_title"))))
        Click("okButton");
}

void PromptTable::HandOver(int seat)
{
    // ASSERT leaves this method but not the calling test, whose later steps still run after a
    // failure here.
    ASSERT_NE(Holder(), seat);
    ASSERT_FALSE(Dialogs().Carousel().IsOpen() || Dialogs().MultiselectChoice().IsOpen() || Dialogs().YesNo().IsOpen())
        << "the question came before the device changed hands";
    Acknowledge(QString::fromStdString(Context().Text("ui_pass_control_title")));
    EXPECT_EQ(Holder(), seat);
}

void PromptTable::Acknowledge(const QString& text)
{
    Screen.RunUntil([&] { return Dialogs().Ok().IsOpen() || Dialogs().CardInvoke().IsOpen(); });
    Wait(0.5);
    EXPECT_TRUE(Screen.Shows(text)) << text.toStdString() << " is not among " << testing::PrintToString(Screen.Texts());
    Click("okButton");
}

DraggableCardCarousel& PromptTable::OpenCarousel() const
{
    const auto open = Pressable<DraggableCardCarousel>(Dialogs());
    Require(open.size() == 1, "No carousel is open; the screen shows {}", testing::PrintToString(Screen.Texts()));
    return *open.front();
}

Names PromptTable::Offered() const
{
    return Select(OpenCarousel().Cards(), [](const ICard* card) { return card->BaseData()->Name; });
}

void PromptTable::TurnTo(std::string_view card)
{
    const int wanted = IndexOf(Offered(), card);
    Require(wanted >= 0, "{} is not offered", card);
    // The signed distance is read once, so a press must move the focus by exactly one: from card 3
    // to card 1 it is -2, which gives two presses of previousCard.
    for (int steps = wanted - OpenCarousel().focussedIndex(); steps != 0; steps += steps > 0 ? -1 : 1)
    {
        Screen.Click(steps > 0 ? "nextCard" : "previousCard");
        Wait(0.5);
    }
}

void PromptTable::Pick(std::string_view card)
{
    TurnTo(card);
    Click("submitButton");
}

void PromptTable::PickSeveral(const Names& cards)
{
    for (const std::string& card : cards)
    {
        TurnTo(card);
        Click("addButton");
    }
    Click("submitButton");
}

Names PromptTable::OfferedPlaces() const
{
    return Select(Pressable<MapLocationSelectable>(View()), [](auto* place) { return place->Location().Name; });
}

std::vector<MapConnectionSelectable*> PromptTable::OfferedRoutes() const
{
    return Pressable<MapConnectionSelectable>(View());
}

void PromptTable::PlayAlong()
{
    constexpr int Patience = 60;
    for (int step = 0; !IsIdle() && !Game.IsOver(); ++step)
    {
        // Steps 0 to 59 each get an answer; the check at step 60 takes the picture before it
        // reports the failure.
        if (step == Patience)
        {
            Screen.Screenshot("prompt_stuck");
            Fail("The game is stuck at {}", testing::PrintToString(Screen.Texts()));
        }
        if (!AnswerDialog())
            AnswerMap();
        Wait(0.8);
    }
}

bool PromptTable::AnswerDialog()
{
    EXPECT_THAT(Screen.ClippedTexts(), testing::IsEmpty());
    const auto isUntaken = [](QObject* button) {
        return button->objectName().startsWith("select") && button->property("key") != "ui_common_cancel";
    };
    // With nothing chosen yet, adding must come before confirming. Afterwards the list below
    // prefers confirming and adds another card only while no confirming button is available.
    const bool addsFirst = ButtonWithKey(Dialogs(), "dialog_add") && Screen.Shows("Nothing chosen");

    Engine::Selectable* button = addsFirst ? ButtonWithKey(Dialogs(), "dialog_add") : nullptr;
    for (const char* key : {"dialog_ok", "dialog_yes", "dialog_confirm", "dialog_add", "ui_common_select"})
        button = button ? button : ButtonWithKey(Dialogs(), key);
    button = button ? button : FirstButton(Dialogs(), isUntaken);
    button = button ? button : ButtonWithKey(Dialogs(), "dialog_close");
    button = button ? button : FirstButton(Dialogs(), [](QObject*) { return true; });
    if (button)
        Screen.Click(button);
    // False sends PlayAlong to the map. After the click the pointer is only tested for null, never
    // followed.
    return button;
}

void PromptTable::AnswerMap()
{
    if (const auto offered = Pressable<MapSelectable>(View()); !offered.empty())
        Screen.Click(offered.front());
}

void PromptTable::Look(const QString& name)
{
    Screen.Screenshot("prompt_" + name);
    EXPECT_THAT(Screen.ClippedTexts(), testing::IsEmpty()) << name.toStdString();
}
}
