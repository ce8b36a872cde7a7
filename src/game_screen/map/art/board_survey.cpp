#include "game_screen/map/art/board_survey.h"

#include "app/services/asset_bundle_service.h"
#include "runtime/definition_store.h"
#include "runtime/json_text.h"

#include <QCryptographicHash>

namespace Crovask::Gameplay
{
namespace
{
struct BoardFiles
{
    std::string Coastline;
    std::string Scenery;
    /// The folder of the rules that the map was read from, where the map is theirs.
    std::optional<std::filesystem::path> Rules;
};

/// `withRules` where the map is the one that the application read from its rules.
BoardFiles ReadBoardFiles(const App::AssetBundleService& assets, bool withRules = false)
{
    const auto load = [&](const std::string& name) {
        std::optional<std::string> text = assets.LoadAsset("board", name);
        Require(text.has_value(), "The board's {} is missing", name);
        return std::move(*text);
    };
    return {.Coastline = load("coastline.json"),
            .Scenery = load("scenery.json"),
            .Rules = withRules && assets.IsBundleLoaded("rules") ? assets.FindAsset("rules", "") : std::nullopt};
}

/// Everything that the board is drawn from, so that a change to any of it is a new board.
QByteArray Digest(const BoardFiles& files)
{
    if (!files.Rules)
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const auto add = [&](const std::string& text) {
        hash.addData(QByteArray::number(static_cast<qsizetype>(text.size())) + ':');
        hash.addData(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    };
    add(files.Coastline);
    add(files.Scenery);
    try
    {
        for (const DataFile& rules : ReadDataFiles(*files.Rules))
        {
            add(rules.Name);
            add(rules.Text);
        }
    }
    catch (const std::exception&)
    {
        // Rules that can no longer be read were read as the application started; the board is only not kept.
        return {};
    }
    return hash.result().toHex();
}

/// It may run on any thread.
BoardSurvey Survey(const Core::MapData& map, const BoardFiles& files)
{
    auto scenery = ReadJson<Scenery>(files.Scenery, {.Style = Dialect::Content, .Source = "the scenery"});
    auto shapes = std::make_shared<const Geography>(map, files.Coastline, scenery.Straits);
    return {.Adornment = std::move(scenery), .Shapes = std::move(shapes), .Files = Digest(files)};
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
        _survey = std::async(std::launch::async, Survey, std::cref(_map), ReadBoardFiles(_assets, true)).share();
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
