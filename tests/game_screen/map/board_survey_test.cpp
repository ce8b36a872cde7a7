/*
 * Surveys boards from map data and asset files and checks what is reused, how a board's files are
 * identified and when missing files are reported. Each test gives a surveyor the rules' map and a
 * bundle service, then asks for surveys with Of. The map the surveyor was built with is treated
 * differently from others, even those with like content.
 */
#include "app/services/asset_bundle_service.h"
#include "game_screen/map/art/board_survey.h"
#include "support/log_capture.h"
#include "support/screen_game.h"
#include "support/test_content.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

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
    // Equal pointers show that the shapes were shared, not worked out again.
    EXPECT_EQ(surveyor.Of(map).Shapes, first.Shapes);
    EXPECT_EQ(first.Shapes->Regions.size(), map.Regions.size());
    EXPECT_FALSE(first.Adornment.Straits.empty());

    // Another map might be freed and its address reused, so nothing of it is kept.
    const MapData& other = TestContent().Map();
    const std::shared_ptr<const Gameplay::Geography> shapes = surveyor.Of(other).Shapes;
    EXPECT_EQ(shapes->Regions.size(), other.Regions.size());
    // The first shapes are still held here, so their memory cannot be reused and a differing
    // address proves a new survey.
    EXPECT_NE(surveyor.Of(other).Shapes, shapes);
}

/// The picture of a board is kept by what it was drawn from: the board's files and the rules that hold its map.
TEST(BoardSurvey, TheBoardOfTheGamesIsNamedByItsFilesAndAChangeToAnyOfThemNamesANewOne)
{
    Screen screen;
    const MapData& map = AddGameServices(screen).Map();
    const QTemporaryDir copy;
    const std::filesystem::path folder = copy.path().toStdString();
    for (const char* bundle : {"board", "rules"})
        std::filesystem::copy(AssetFolder() / bundle, folder / bundle, std::filesystem::copy_options::recursive);
    // Builds a new service and surveyor on each call, so the files are read from the folder again
    // and nothing is remembered from the call before.
    const auto filesNow = [&] {
        App::AssetBundleService assets(screen.Services().Get<App::CoroutineRunner>(), folder, {"board", "rules"});
        assets.Initialize();
        screen.RunUntil([&] { return assets.IsReady(); });
        BoardSurveyor surveyor(map, assets);
        const QByteArray files = surveyor.Of(map).Files;
        EXPECT_TRUE(surveyor.Of(TestContent().Map()).Files.isEmpty()) << "another map is not the rules' own";
        return files;
    };

    QByteArray files = filesNow();
    EXPECT_FALSE(files.isEmpty());
    EXPECT_EQ(filesNow(), files);
    for (const char* changed : {"board/coastline.json", "board/scenery.json", "rules/map.json", "rules/setup.json"})
    {
        SCOPED_TRACE(changed);
        // A trailing space changes the bytes but leaves the JSON valid, so the survey still
        // succeeds.
        std::ofstream(folder / changed, std::ios::app) << ' ';
        // Calls filesNow twice on the same files, so the order in which the arguments are
        // evaluated does not matter. The exchange yields the old name and stores the new one for
        // the next file.
        EXPECT_NE(filesNow(), std::exchange(files, filesNow()));
    }
}

TEST(BoardSurvey, MissingFilesAreReportedWhenTheBoardIsWantedNotWhenTheSurveyBegins)
{
    Screen screen;
    const MapData& map = AddGameServices(screen).Map();
    const App::AssetBundleService noBoard(screen.Services().Get<App::CoroutineRunner>(), AssetFolder(), {});
    BoardSurveyor surveyor(map, noBoard);
    LogCapture log(Log::Level::Error);

    EXPECT_NO_THROW(surveyor.Begin());
    // The second attempt must fail with the same message, not return something left over from the
    // first.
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
