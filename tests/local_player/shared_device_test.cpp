/*
 * Checks how one device is passed between the people who share it: who holds it, whose view and
 * camera are shown, and whose pad is heard. Most of the work goes through a PromptTable, which is
 * arranged first, then opened or begun, and then driven by button names. The rules' side is played
 * by small tasks handed to the table, so a hand-over can be asked for at a chosen moment.
 */
#include "engine/selection/selection.h"
#include "game_screen/map/board_geometry.h"
#include "game_screen/map/camera/map_camera_target.h"
#include "local_player/prompts/prompt_table.h"

namespace Crovask::Tests
{
namespace
{
struct Pad final : ISeatInput
{
    void SetUserActive(bool active) override { IsActive = active; }

    bool IsActive = true;
};

// The card stays among the resolving ones for as long as the answer is awaited, and is taken off
// only afterwards. That is the state of a game resumed in the middle of a card.
Task<> AskMorvaneForACard(GameState& state, GameController& controller, CardRef card)
{
    state.AddResolvingCard(card);
    co_await controller.Decide<YesNoChoiceAction>(MorvaneSeat, {.human = [](IUIDelegate& view) {
                                                      return view.RunYesNoChoiceActionDialog(MorvaneSeat,
                                                                                             "ui_choice_fog_combat");
                                                  }});
    state.RemoveResolvingCard(card);
}

TEST(SharedDevice, AGameResumedInTheMiddleOfACardGoesToWhoeverIsAskedAndFreesTheSealsAfterIt)
{
    PromptTable table;
    table.Game.Run([card = table.Game.Card("Devilish Power")](GameState& state, GameController& controller) {
        return AskMorvaneForACard(state, controller, card);
    });
    table.Open();
    EXPECT_TRUE(table.Screen.Shows("Hand the game to Morvane"));

    table.PlayAlong();
    table.Wait().Click("okButton");
    EXPECT_EQ(table.Holder(), 0);
    EXPECT_TRUE(table.View().hud()->seals()->interactive());
}

TEST(SharedDevice, TheCameraLeavesMorvaneEvenForAHunterWhoIsOffTheBoard)
{
    PromptTable table({.Phase = TimePhase::Morvane});
    // Off the board, the hunter gives the camera no place of his own to go to, so the test asks
    // just that it no longer points at Morvane.
    table.Game.Hunter(0).Change([](Player& hunter) { hunter.RemoveFromBoard(); });
    table.Begin();
    const auto looksAtMorvane = [&] {
        return table.Screen.Find<MapCameraTarget>().position() == ToPoint(table.Game.Morvane()->Location->Position);
    };
    ASSERT_TRUE(looksAtMorvane());

    table.Run([](GameState&, GameController& controller) {
        return controller.UIDelegate().SwitchToPlayer(0, true, true, true);
    });
    EXPECT_FALSE(looksAtMorvane());
}

TEST(SharedDevice, TheWolfMayLookAtAHunterAndComeBackToHisPick)
{
    PromptTable table({.Rules = {.PowerCardsConfig = PowerCardFlags::WolfForm}, .Phase = TimePhase::Morvane});
    table.WithoutConfirmations();
    table.Begin();
    table.Click("cardsButton");
    table.Pick("Wolf Form");
    // The places on offer are noted before the look aside, because coming back must restore the
    // same list and not merely some list.
    const Names inReach = table.OfferedPlaces();
    ASSERT_FALSE(inReach.empty());
    ASSERT_TRUE(table.View().hud()->seals()->interactive());

    table.View().hud()->playerHud()->ChangeViewedUser(0);
    EXPECT_THAT(table.Wait().Context().Map.Selecting().CurrentState(), LocationSelectState::None);
    table.Click("returnButton");
    EXPECT_EQ(table.OfferedPlaces(), inReach);

    table.Click(QString::fromStdString(inReach.front())).Wait(4);
    EXPECT_EQ(table.Game.Logged<MorvaneUsePowerCardAction>().size(), 1U);
}

TEST(SharedDevice, TheKeysStartFromTheFirstButtonThatCanBePressed)
{
    PromptTable table({.Phase = TimePhase::Night});
    table.Open();
    table.Screen.Press(Qt::Key_Down);
    table.Screen.Press(Qt::Key_Return);
    table.Wait();
    ASSERT_TRUE(Engine::Selection::Current().Selected());
    EXPECT_EQ(Engine::Selection::Current().Selected()->objectName(), "passButton");
}

TEST(SharedDevice, OnlyTheHoldersPadPlaysUntilTheGameIsLeft)
{
    // The pads are declared outside the inner block, so they outlive the table and can be read
    // once its destructor has run.
    std::array<Pad, SeatCount> pads;
    {
        PromptTable table({.Phase = TimePhase::Morvane});
        // Each pad is tied to its seat before Begin, so that the first holder is already known by
        // his pad when the turn starts.
        for (Player& player : table.Game.State().Players)
            player.Config.InputUser = &pads[player.Seat];
        table.Begin();
        EXPECT_FALSE(pads[0].IsActive);
        EXPECT_TRUE(pads[MorvaneSeat].IsActive);
    }
    EXPECT_TRUE(std::ranges::all_of(pads, &Pad::IsActive));
}
}
}
