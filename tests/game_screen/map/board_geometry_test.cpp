/*
 * Runs lines through ClippedTo against an area of 100 by 50 and compares the part left inside, or
 * its absence, with values worked out by hand.
 */
#include "game_screen/map/board_geometry.h"

#include <gtest/gtest.h>

namespace Crovask::Tests
{
using Gameplay::ClippedTo;

TEST(BoardGeometry, ALineIsClippedToTheAreaOnItsOwnCourse)
{
    const QRectF area(0, 0, 100, 50);
    // The steep line moves 20 across for 150 down, so it meets y = 0 at 40 + 20 * 50 / 150 = 140 /
    // 3. The one past the corner is at x = 110 when it reaches y = 0, already outside.
    const struct
    {
        const char* Name;
        QLineF Line;
        std::optional<QLineF> Expected;
    } cases[] = {
        {"within", {10, 10, 90, 40}, QLineF(10, 10, 90, 40)},
        {"across from side to side", {-100, 25, 200, 25}, QLineF(0, 25, 100, 25)},
        {"down from far above", {50, -1000, 50, 1000}, QLineF(50, 0, 50, 50)},
        {"in from a corner, the other way round", {150, 75, 50, 25}, QLineF(100, 50, 50, 25)},
        {"steeply through the top and the bottom",
         {40, -50, 60, 100},
         QLineF(QPointF(140.0 / 3, 0), QPointF(160.0 / 3, 50))},
        {"past a corner", {90, -20, 130, 20}, std::nullopt},
        {"beside it", {-10, -5, -10, 80}, std::nullopt},
        {"short of it", {-50, 25, -1, 25}, std::nullopt},
    };
    for (const auto& line : cases)
    {
        SCOPED_TRACE(line.Name);
        const std::optional<QLineF> clipped = ClippedTo(line.Line, area);
        ASSERT_EQ(clipped.has_value(), line.Expected.has_value());
        if (!clipped)
            continue;
        // Ends are compared in order, so a clipped line must keep its direction.
        for (const auto& [point, expected] :
             {std::pair(clipped->p1(), line.Expected->p1()), std::pair(clipped->p2(), line.Expected->p2())})
        {
            EXPECT_NEAR(point.x(), expected.x(), 1e-9);
            EXPECT_NEAR(point.y(), expected.y(), 1e-9);
        }
    }
}
}
