/*
 * Drives the option, multiselect, trail, lair and debug dialogs through clicks, taps, keys and pad
 * buttons, and checks the answers they give and what the screen shows on the way. A question is a
 * Task that stays pending while the test plays the player, and screen.Await reads its answer. Some
 * tests change the game state directly, and time has to advance through Settle or Look before the
 * screen is checked for such a change.
 */
#include "dialog_table.h"

#include "actions/debug/debug_actions.h"
#include "dialogs/debug/debugging_proxy.h"
#include "support/screen/virtual_pad.h"

namespace Crovask::Tests
{
namespace
{
using testing::ElementsAre;
using testing::IsEmpty;
using ChoiceDialogs = DialogTable;

// The answer is the option's position in the full list, disabled ones counted. The click on the
// disabled "Yes" at 0 is ignored, so the task is still pending when the tap on "No" answers it
// with 2.
TEST_F(ChoiceDialogs, OnlyAnEnabledOptionAnswers)
{
    ResolveEffectChoiceDialog& dialog = dialogs.ResolveEffectChoice();
    Task<int> choice =
        dialog.ShowChoiceDialog({{"dialog_yes", false}, {"ui_trade_warning_title"}, {"dialog_no"}, {"dialog_close"}},
                                "ui_choice_play_event_immediately", CardNamed("Hypnosis"));
    Look("options_large");
    screen.Click("Yes");
    screen.Tap("No");
    EXPECT_EQ(screen.Await(std::move(choice)), 2);

    VirtualPad pad(screen);
    choice = dialog.ShowChoiceDialog({{"dialog_yes"}}, "ui_choice_play_event_immediately", CardNamed("Garlic"));
    Look("options_small");
    pad.Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    pad.Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(screen.Await(std::move(choice)), 0);
}

// Follows four cards with a limit of 2. Garlic, Stake and Rifle are added in turn; the third is
// one too many, so Garlic joins the end of the carousel, which then reads Express, Garlic.
// Clicking Stake hands it back, and the next Add takes Express, giving Rifle, Express in order of
// choice.
TEST_F(ChoiceDialogs, AChoiceTooManyPushesTheOldestCardBack)
{
    MultiselectChoiceDialog& dialog = dialogs.MultiselectChoice();
    Task<CardList> chosen =
        dialog.ShowCardChoiceDialog(CardsNamed({"Garlic", "Stake", "Rifle", "Express"}), "ui_hideout_cards", 2, 2);
    Settle();
    screen.Click("Add");
    // Only one of the two required cards is chosen here, so Confirm must leave the task pending;
    // otherwise the later picks would have no question to change.
    screen.Click("Confirm");
    screen.Press(Qt::Key_Up);
    screen.Press(Qt::Key_Return);
    screen.Tap("Add");
    EXPECT_EQ(dialog.cardCarousel()->Cards(), CardsNamed({"Express", "Garlic"}));
    Look("multiselect");

    screen.Click("Stake");
    EXPECT_FALSE(dialog.canSubmit());
    screen.Click("Add");
    screen.Click("Confirm");
    EXPECT_EQ(screen.Await(std::move(chosen)), CardsNamed({"Rifle", "Express"}));

    chosen = dialog.ShowCardChoiceDialog(CardsNamed({"Garlic"}), "ui_hideout_cards", 0, 3);
    Look("multiselect_small");
    screen.Click("Confirm");
    EXPECT_THAT(screen.Await(std::move(chosen)), IsEmpty());

    dialog.ShowCardChoiceDialog(CardsOf(state.ItemCards.Deck, state), "ui_hideout_cards", 1, 12).Forget();
    Settle();
    for (int pick = 0; pick < 12; ++pick)
        screen.Click("Add");
    Look("multiselect_large");
}

TEST_F(ChoiceDialogs, TrailSpacesGiveWayAtTheMaximumAndKeepTheirSecrets)
{
    game.Arrange([](GameState& game) { game.LocationTrail[1]->HasRumourToken = true; });
    const HideoutList trail = state.LocationTrail;
    TrailChoiceDialog& dialog = dialogs.TrailChoice();
    // Index 2 is left out of the choices, which is why its select button is hidden. The flag after
    // the choices is true here and false in the second call; Cork is hidden with the one and shown
    // with the other.
    Task<HideoutList> chosen =
        dialog.ShowTrailChoiceDialog("ui_hideout_cards", state, {trail[0], trail[1], trail[3]}, true, 2, 2);
    Settle();
    screen.Click("select0");
    EXPECT_FALSE(dialog.canConfirm());
    screen.Click("select1");
    // A third choice at a maximum of 2 drops the oldest, 0. The answer lists trail[3] before
    // trail[1], so its order is not the order of the clicks.
    screen.Tap("select3");
    Look("trail");
    EXPECT_FALSE(screen.Find("select2").isVisible());
    EXPECT_TRUE(screen.Shows("Lincoln"));
    EXPECT_FALSE(screen.Shows("Cork"));

    screen.Click("view1");
    Settle();
    EXPECT_EQ(dialogs.Carousel().cardCarousel()->Cards(), trail[1]->GetAttachedCards());
    EXPECT_FALSE(screen.Shows("Dublin") || screen.Shows("Wolves"));
    screen.Press(Qt::Key_Escape);
    Settle();

    screen.Click("Confirm");
    EXPECT_THAT(screen.Await(std::move(chosen)), ElementsAre(trail[3], trail[1]));

    dialog.ShowTrailChoiceDialog("ui_hideout_cards", state, trail, false, 0, 1).Forget();
    Look("trail_morvane");
    EXPECT_TRUE(screen.Shows("Cork") && dialog.canConfirm());
}

TEST_F(ChoiceDialogs, LairsAreGivenInTheOrderOfChoiceAndAViewLeavesTheQuestionAlone)
{
    LairDialog& dialog = dialogs.Lairs();
    dialog.ShowDialog("advanced_rules_lairs", state, true);
    Look("lairs_empty");
    screen.Press(Qt::Key_Escape);
    Settle();

    game.Lair("Paris").Lair("London").Lair("Rome");
    Task<HideoutList> chosen = dialog.ShowSelectDialog("advanced_rules_lairs", state, false, 0);
    // Opens a plain view while the question is pending. CloseViews must remove the view without
    // ending the question, or the Await below would not get the two lairs.
    dialog.ShowDialog("advanced_rules_lairs", state, true);
    Settle();
    dialogs.CloseViews();
    EXPECT_FALSE(dialog.canConfirm());
    // Clicking select0 a second time takes it back, so 2 and then 1 remain, and the answer keeps
    // that order instead of the lairs' own.
    for (const char* button : {"select0", "select2", "select0", "select1"})
        screen.Click(button);
    Look("lairs");
    screen.Click("Confirm");
    EXPECT_THAT(screen.Await(std::move(chosen)), ElementsAre(state.Lairs[2], state.Lairs[1]));
}

TEST_F(ChoiceDialogs, ALookAtALairsCardsFollowsTheLairAsMovesElsewhereChangeIt)
{
    // A vampire that was fought and lived lies face up in the lair; a search finds it again and Morvane takes it back.
    game.Lair("Paris");
    const EncounterCardRef vampire(game.PlaceEncounter("Paris", "New Vampire"));
    game.PlaceEncounter("Paris", "Wolves");
    vampire.GetCard(state).Reveal();
    const HideoutPtr lair = state.Lairs[0];
    // Changes the state without any call to the dialog, so the open carousel has to notice the
    // missing card by itself.
    const auto takeBack = [&] {
        vampire.GetCard(state).Reset();
        lair->RemoveEncounterCard(vampire.ID, game.Controller().SaveVersion());
        state.MorvanePlayer().MorvaneHand().EncounterCards.push_back(vampire);
    };
    const auto shown = [&] { return dialogs.Carousel().cardCarousel()->Cards(); };

    LairDialog& dialog = dialogs.Lairs();
    dialog.ShowDialog("advanced_rules_lairs", state, true);
    Settle();
    screen.Click("view0");
    Settle();
    EXPECT_TRUE(screen.Shows("New Vampire"));
    takeBack();
    Settle();
    EXPECT_TRUE(dialogs.Carousel().IsOpen());
    EXPECT_EQ(shown(), lair->GetAttachedCards());
    EXPECT_FALSE(screen.Shows("New Vampire")) << "the vampire has left the lair";
    screen.Press(Qt::Key_Escape);
    Settle();

    // A card put there after the dialog was drawn is in the look that opens later, face down.
    const EncounterCardRef bats(game.PlaceEncounter("Paris", "Bats"));
    screen.Click("view0");
    Settle();
    EXPECT_EQ(shown(), lair->GetAttachedCards());
    EXPECT_EQ(std::ranges::count(shown(), &bats.GetCard(state)), 1);
    EXPECT_FALSE(screen.Shows("Bats") || screen.Shows("Wolves"));
}

// The lairs stay on screen while the game goes on, as another machine plays: a lair is made, a rumour is laid, a card
// there turns over. The rows and the look at a lair's cards show it as it happens, not as it was when they opened.
TEST_F(ChoiceDialogs, TheRowsOfALookAndItsCardsFollowTheLairsWhileTheyStayOpen)
{
    game.Lair("Paris");
    const EncounterCardRef wolves(game.PlaceEncounter("Paris", "Wolves"));
    LairDialog& dialog = dialogs.Lairs();
    dialog.ShowDialog("advanced_rules_lairs", state, true);
    Settle();
    // The rows are collected once, before London exists, and the same pointers are checked
    // afterwards: the second row is there in advance and becomes occupied, rather than being built
    // for the new lair.
    const std::vector<HideoutDialogUI*> rows = Engine::FindAllBelow<HideoutDialogUI>(&dialog);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_FALSE(rows[1]->occupied());

    game.Lair("London");
    state.Lairs[0]->HasRumourToken = true;
    Settle();
    EXPECT_TRUE(rows[1]->occupied()) << "the new lair has its row";
    EXPECT_TRUE(rows[0]->hasRumourToken());
    EXPECT_TRUE(screen.Find("view1").isVisible());

    screen.Click("view0");
    Settle();
    ASSERT_TRUE(dialogs.Carousel().IsOpen());
    EXPECT_FALSE(screen.Shows("Wolves")) << "face down";
    wolves.GetCard(state).Reveal();
    Settle();
    EXPECT_TRUE(screen.Shows("Wolves")) << "turned over while the look was open";
    EXPECT_EQ(dialogs.Carousel().cardCarousel()->Cards(), state.Lairs[0]->GetAttachedCards());
    Look("lair_look_followed");
}

class DebugTools : public DialogTable
{
protected:
    DebugTools()
    {
        screen.Show<DebuggingProxy>("DebuggingProxy {}").Init(game.Runner());
        screen.Show("DebugPanel {}");
        screen.Click("debugButton");
        Settle();
    }
};

TEST_F(DebugTools, AreLeftOutOfAPublicBuild)
{
    dialogs.AttachDebugTools(game.Runner());
    EXPECT_EQ(Engine::FindBelow<DebuggingProxy>(&dialogs), nullptr);
}

TEST_F(DebugTools, EveryEditIsALoggedAction)
{
    screen.Click("Morvane is always visible");
    Settle();
    EXPECT_TRUE(state.Config.DebugConfig.PlayerDebug.MorvaneAlwaysVisible());

    screen.Hover("Influence");
    screen.Press(Qt::Key_Right);
    Settle();
    ASSERT_EQ(game.Logged<UpdateInfluenceAction>().size(), 1U);
    EXPECT_EQ(state.Influence, 5);

    const EventCardRef second = state.EventCards.Deck.Cards[1];
    screen.Click("minus0");
    // Puts the first card back on top, so the deck is as it was and there is nothing to apply.
    // Then minus1 takes out the second card, which applying moves to Removed, and down0 returns it
    // at the bottom of the deck.
    screen.Click("up0");
    EXPECT_FALSE(screen.Shows("Apply the changes"));
    screen.Click("minus1");
    Look("debug");
    screen.Click("applyButton");
    Settle();
    EXPECT_THAT(state.EventCards.Removed.ToVector(), ElementsAre(second));

    screen.Click("down0");
    screen.Click("applyButton");
    Settle();
    EXPECT_EQ(state.EventCards.Deck.Cards.back(), second);
}
}
}
