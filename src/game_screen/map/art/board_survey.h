#pragma once

#include "game_screen/map/art/atlas.h"

#include <QByteArray>

#include <future>
#include <memory>

namespace Crovask::App
{
class AssetBundleService;
}

namespace Crovask::Gameplay
{
/// The board as its files and the map lay it out, before any ink is chosen. Nothing in it changes once it is made.
struct BoardSurvey
{
    Scenery Adornment;
    std::shared_ptr<const Geography> Shapes;
    /// A digest of the files that the board and its map were read from, or nothing where the map came from elsewhere.
    QByteArray Files;
};

/// Reads the board's files and works out its shapes, which takes a good part of a second.
BoardSurvey SurveyBoard(const Core::MapData& map, const App::AssetBundleService& assets);

/// Works out the board of the map that games are played on once, on a thread of its own, so that a game that is
/// being got ready need not wait for it. The shapes depend on the map and the board's files, never on the game.
class BoardSurveyor
{
public:
    /// `map` and `assets` must outlive it.
    BoardSurveyor(const Core::MapData& map, const App::AssetBundleService& assets);
    /// Waits for a survey that is still being worked out.
    ~BoardSurveyor();
    BoardSurveyor(const BoardSurveyor&) = delete;
    BoardSurveyor& operator=(const BoardSurveyor&) = delete;

    /// Begins the survey, unless it is begun already. A board whose files are missing or bad is reported by `Of`.
    void Begin();

    /// The board of `map`, waited for if it is still being worked out. Only the map given above is kept; any other is
    /// surveyed afresh.
    BoardSurvey Of(const Core::MapData& map);

private:
    const Core::MapData& _map;
    const App::AssetBundleService& _assets;
    std::shared_future<BoardSurvey> _survey;
};
}
