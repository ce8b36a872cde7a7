#include "app/services/asset_bundle_service.h"
#include "game_screen/map/art/board_survey.h"
#include "support/log_capture.h"
#include "support/screen_game.h"
#include "support/test_content.h"

#include <gtest/gtest.h>

namespace Crovask::Tests
{
using Gameplay::BoardSurveyor;

TEST(BoardSurvey, TheMapOfTheGamesIsSurveyedOnceAndAnyOtherAfresh)
{
    Screen screen;
    const MapData& map = AddGameServices(screen).Map();
    BoardSurveyor surveyor(map, screen.Services().Get<App::AssetBundleService>());
    surveyor.Begin();

    const Gameplay::BoardSurvey first = surveyor.Of(map);
    EXPECT_EQ(surveyor.Of(map).Shapes, first.Shapes);
    EXPECT_EQ(first.Shapes->Regions.size(), map.Regions.size());
    EXPECT_FALSE(first.Adornment.Straits.empty());

    // Another map might be freed and its address reused, so nothing of it is kept.
    const MapData& other = TestContent().Map();
    const std::shared_ptr<const Gameplay::Geography> shapes = surveyor.Of(other).Shapes;
    EXPECT_EQ(shapes->Regions.size(), other.Regions.size());
    EXPECT_NE(surveyor.Of(other).Shapes, shapes);
}

TEST(BoardSurvey, MissingFilesAreReportedWhenTheBoardIsWantedNotWhenTheSurveyBegins)
{
    Screen screen;
    const MapData& map = AddGameServices(screen).Map();
    const App::AssetBundleService noBoard(screen.Services().Get<App::CoroutineRunner>(), AssetFolder(), {});
    BoardSurveyor surveyor(map, noBoard);
    LogCapture log(Log::Level::Error);

    EXPECT_NO_THROW(surveyor.Begin());
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        try
        {
            surveyor.Of(map);
            ADD_FAILURE() << "A board without its files was surveyed";
        }
        catch (const std::exception& failure)
        {
            EXPECT_STREQ(failure.what(), "The board's coastline.json is missing");
        }
    }
}
}
