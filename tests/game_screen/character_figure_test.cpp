/*
 * Puts character figures on a test screen and checks how they show lost health, how their
 * animation tasks end and that each portrait in a list loads. The tests call the figure directly,
 * then read its properties or step frames while a returned task runs.
 */
#include "game_screen/figures/character_animation_controller.h"
#include "support/screen/screen.h"

namespace Crovask::Tests
{
using Figure = Gameplay::CharacterAnimationController;

TEST(CharacterFigure, ShowsTheShareOfHealthLostAndDroopsWhenItIsCritical)
{
    Screen screen;
    auto& figure = screen.Show<Figure>("CharacterFigure { criticalHealthPercentage: 0.5 }");
    figure.Show("top-hat", true, 8, 8);

    // Damage is the share lost of 8: with 5 left it is 3 / 8 = 0.375. It stays within 0 and 1 for
    // -2 and 12, and 4 of 8 already droops, so the threshold itself counts.
    for (const auto [health, damage, droop] : {std::tuple{5, 0.375, 0}, {4, 0.5, 1}, {-2, 1.0, 1}, {12, 0.0, 0}})
    {
        screen.Await(figure.SetDamageLevel(health, 8, false));
        EXPECT_DOUBLE_EQ(figure.damage(), damage) << health;
        EXPECT_DOUBLE_EQ(figure.damagedWeight(), droop) << health;
    }

    figure.Show("evil-bat", false, 8, 8);
    figure.SetMesmerizedState(true);
    figure.SetSelectedState(true);
    EXPECT_FALSE(figure.mesmerized() || figure.selected());
}

TEST(CharacterFigure, NoWaitOutlastsAnAnimationThatIsReplacedOrUnseen)
{
    Screen screen;
    auto& figure = screen.Show<Figure>("CharacterFigure {}");
    figure.Show("top-hat", true, 8, 8);

    Task<> taunt = figure.PlayTauntAnimation();
    // The flinch takes over from the taunt, whose task must still end, or a caller awaiting it
    // would hang.
    Task<> flinch = figure.SetDamageLevel(7, 8, true);
    screen.Step(2);
    EXPECT_TRUE(taunt.IsDone());
    EXPECT_FALSE(flinch.IsDone());
    screen.Await(std::move(flinch));

    // With the figure inactive the task is done on return, before a single frame is stepped.
    figure.SetActive(false);
    EXPECT_TRUE(figure.SetDamageLevel(6, 8, true).IsDone());
}

TEST(CharacterFigure, EveryPortraitLoads)
{
    Screen screen;
    screen.Show(R"(Grid {
        x: 100; y: 100; columns: 4; spacing: 60
        Repeater {
            model: [...Theme.seatEmblems, "female-vampire", "bestial-fangs", "vampire-cape"]
            CharacterFigure {
                required property int index
                required property string modelData
                width: 300; figure: modelData; seat: Math.min(index, 4); isHunter: index < 4
            }
        }
    })");
    screen.Screenshot("figures");
    for (const Figure* figure : Engine::FindAllBelow<Figure>(&screen.Stage().Root()))
        EXPECT_TRUE(figure->property("portrayed").toBool()) << figure->figure().toStdString();
}
}
