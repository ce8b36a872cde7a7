#include "game_screen/map/art/board_survey.h"

#include "app/services/asset_bundle_service.h"
#include "runtime/json_text.h"

namespace Crovask::Gameplay
{
namespace
{
struct BoardFiles
{
    std::string Coastline;
    std::string Scenery;
};

BoardFiles ReadBoardFiles(const App::AssetBundleService& assets)
{
    const auto load = [&](const std::string& name) {
        std::optional<std::string> text = assets.LoadAsset("board", name);
        Require(text.has_value(), "The board's {} is missing", name);
        return std::move(*text);
    };
    return {.Coastline = load("coastline.json"), .Scenery = load("scenery.json")};
}

/// It may run on any thread.
BoardSurvey Survey(const Core::MapData& map, const BoardFiles& files)
{
    auto scenery = ReadJson<Scenery>(files.Scenery, {.Style = Dialect::Content, .Source = "the scenery"});
    auto shapes = std::make_shared<const Geography>(map, files.Coastline, scenery.Straits);
    return {.Adornment = std::move(scenery), .Shapes = std::move(shapes)};
}
}

BoardSurvey SurveyBoard(const Core::MapData& map, const App::AssetBundleService& assets)
{
    return Survey(map, ReadBoardFiles(assets));
}

BoardSurveyor::BoardSurveyor(const Core::MapData& map, const App::AssetBundleService& assets)
    : _map(map), _assets(assets)
{}

BoardSurveyor::~BoardSurveyor()
{
    if (_survey.valid())
        _survey.wait();
}

void BoardSurveyor::Begin()
{
    if (_survey.valid())
        return;
    try
    {
        // The files are read here, where the asset service lives; the work on them goes to a thread of its own.
        _survey = std::async(std::launch::async, Survey, std::cref(_map), ReadBoardFiles(_assets)).share();
    }
    catch (...)
    {
        std::promise<BoardSurvey> failed;
        failed.set_exception(std::current_exception());
        _survey = failed.get_future().share();
    }
}

BoardSurvey BoardSurveyor::Of(const Core::MapData& map)
{
    if (&map != &_map)
        return SurveyBoard(map, _assets);
    Begin();
    return _survey.get();
}
}
