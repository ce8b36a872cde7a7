/*
 * Builds the board from the state of a game, once, and links its parts. Mount prints the atlas,
 * lays out the names, and then makes the regions, lines, places and pieces, since the regions need
 * to know where the names were printed. What can be picked is entered with both the navigation and
 * the highlights, through which LocationSelecting later offers it. The parts that follow the game
 * are started last.
 */
#include "game_screen/map/map_view.h"

#include "app/services/asset_bundle_service.h"
#include "game_screen/map/ambience/map_audio.h"
#include "game_screen/map/ambience/map_lighting_controller.h"
#include "game_screen/map/art/atlas.h"
#include "game_screen/map/art/board_sheet.h"
#include "game_screen/map/art/board_survey.h"
#include "game_screen/map/art/glows.h"
#include "game_screen/map/camera/map_virtual_camera_controller.h"
#include "game_screen/map/labels/map_node_labels.h"
#include "game_screen/map/pieces/map_piece.h"
#include "game_screen/map/pieces/map_tokens.h"
#include "game_screen/map/pieces/morvane_location_markers.h"
#include "state/game_state.h"

namespace Crovask::Gameplay
{
namespace
{
// Searches by object name at every depth, so a prefab must hold a MapPicture of exactly that name.
MapPicture& PictureOf(MapSelectable& selectable, const char* name)
{
    auto* picture = selectable.findChild<MapPicture*>(name);
    if (picture == nullptr)
        Fail("{} has no picture named {}", Engine::NameOf(selectable), name);
    return *picture;
}
}

// Searches all descendants by type at each call. The scene should hold one T, as nothing here
// tells two apart.
template <typename T>
T& MapView::Part()
{
    T* part = findChild<T*>();
    Require(part != nullptr, "The map has no {}", T::staticMetaObject.className());
    return *part;
}

// The highlight is entered under the record's address. Pass the map's own record, not a copy, or
// later lookups by address will miss it.
template <typename Selectable, typename Record>
Selectable& MapView::AddSelectable(QQmlComponent* prefab, const Record& record)
{
    auto& selectable = Engine::Instantiate<Selectable>(prefab, selectableLayer());
    Navigation().Add(selectable);
    Highlights().Add(&record, *Engine::FindBelow<MapHighlightable>(&selectable));
    return selectable;
}

void MapView::Mount(GameState& state, GameController&)
{
    // An empty sheet area is the mark of an unmounted view; it is filled just below.
    Require(_sheetArea->isEmpty(), "The map is mounted already");
    const MapData& map = state.Pathfinding.Map();
    const std::shared_ptr<const Atlas> atlas = PrintAtlas(map);
    _sheetArea = atlas->Shapes().Sheet;
    Part<BoardSheet>().Show(atlas);

    const std::vector<QRectF> printed = Part<MapNodeUIController>().Init(map, atlas->Signs());
    for (const RegionData* region : map.Regions)
        AddRegion(*region, atlas->Shapes(), printed);
    for (const ConnectionData& connection : map.Connections)
        AddLine(connection);
    // The places come after the lines and the lines after the regions: among siblings of equal z,
    // Qt Quick puts the later ones on top.
    for (const LocationData* location : map.Locations)
        AddPlace(*location, atlas->Shapes());
    for (Player& player : state.Players)
        Engine::Instantiate<MapPiece>(piecePrefab(), pieceLayer(), {{"seat", player.Seat}}).Follow(player);

    Selecting().Init(state.Pathfinding);
    Part<MapTokens>().Init(state.BlockingManager);
    Part<MorvaneLocationMarkerButtonController>().Init(state);
    // Light and sound are told the present phase directly, so that a game mounted midway does not
    // wait for the next change of phase.
    Part<MapLightingController>().ShowPhase(state.Turn.Phase);
    Part<AmbientAudioController>().OnPhaseChanged(state.Turn.Phase);
    Part<MapVirtualCameraController>().Init(map, Part<MapNodeUIController>());
}

const MapNodeUIController& MapView::Labels() const
{
    // Part is not const because it hands out a mutable reference; the result is const again here.
    return const_cast<MapView*>(this)->Part<MapNodeUIController>();
}

double MapView::SymbolScaleAt(double zoom, double largest) const
{
    // Without the qualifier the name would find this member and call itself.
    return Gameplay::SymbolScaleAt(zoom, largest);
}

void MapView::PressCancel()
{
    // After a region is chosen, the first press goes back to the regions and clears the flag, so a
    // second press raises the event.
    if (Selecting().canReturnToRegions())
        Selecting().OnCancelPressed();
    else
        CancelPressed.Raise();
}

std::shared_ptr<const Atlas> MapView::PrintAtlas(const MapData& map) const
{
    BoardSurvey board = _surveyor ? _surveyor->Of(map) : SurveyBoard(map, *_assets);
    // `board` belongs to this function, so its members can be moved out, each of them once.
    return std::make_shared<Atlas>(map, std::move(board.Shapes), std::move(board.Adornment), AtlasInks(inks()),
                                   *_localisation, std::move(board.Files));
}

void MapView::AddRegion(const RegionData& region, const Geography& geography, const std::vector<QRectF>& printed)
{
    const Rings& territory = geography.Regions.at(&region);
    auto& selectable = AddSelectable<MapRegionSelectable>(regionPrefab(), region);
    selectable.Init(region, Engine::ToQString(region.GetLocalisedName(*_localisation)), ToPath(territory), printed);
    SetAreaGlow(PictureOf(selectable, "area"), selectable.position(), territory, geography, true);
}

void MapView::AddLine(const ConnectionData& connection)
{
    // A sea connection gets no selectable, in step with ActivateConnectionSelect, which does not
    // offer one.
    if (connection.Type == ConnectionType::Sea)
        return;
    auto& selectable = AddSelectable<MapConnectionSelectable>(linePrefab(), connection);
    selectable.Init(connection);
    SetLineGlow(PictureOf(selectable, "glow"), selectable.position(), selectable.Course());
}

void MapView::AddPlace(const LocationData& location, const Geography& geography)
{
    auto& selectable = AddSelectable<MapLocationSelectable>(placePrefab(), location);
    selectable.Init(location);
    SetRingGlow(PictureOf(selectable, "glow"), selectable.position(), selectable.Centre(), SymbolRadius(location));
    if (location.IsOcean())
        SetAreaGlow(PictureOf(selectable, "area"), selectable.position(), geography.Seas.at(&location), geography,
                    false);
}
}
