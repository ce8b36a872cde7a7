/*
 * Lets a player pick a city, a destination or a connection on the board, and gives the answer as a
 * task to await. A request packs its prompt, answer source and Activate function into a Pick;
 * RunPick makes it the current one, activates it and waits. Activating sets highlights, navigation
 * and select state, and a click counts only while the state matches its kind. The click completes
 * the source, and when RunPick ends it clears the board. A waiting pick can be hidden and
 * activated again, as when another player is viewed, so Activate must bear repeating.
 */
#include "game_screen/map/picking/location_selecting.h"

#include "runtime/log.h"
#include "runtime/scope_exit.h"
#include "state/events/debugging_events.h"
#include "state/events/player_events.h"
#include "state/game_state.h"
#include "ui_toolkit/audio/audio_manager.h"

#include <algorithm>

namespace Crovask::Gameplay
{
namespace
{
// Applies to lists without a sea: 50 cities are offered directly, 51 by way of their regions.
constexpr std::size_t MostCitiesOfferedAtOnce = 50;

// Compares addresses, not contents, so both sides must point at the same records.
template <typename T>
bool IsListed(const std::vector<const T*>& list, const T* wanted)
{
    return std::ranges::find(list, wanted) != list.end();
}

void PlaySound(const QString& group)
{
    UI::PlaySound(group.toStdString());
}

/// Empty when anywhere will do.
Locations StartingLocations(const Player& player, const GameState& state)
{
    if (state.Config.DebugConfig.PlayerDebug.CharactersStartInAnyCity())
        return {};
    // A copy, so that striking places out leaves the map's own list whole.
    Locations allowed = state.Pathfinding.Map().Locations;
    // The castle is closed to everyone, and a place where a hunter stands only to Morvane.
    std::erase_if(allowed, [&](const LocationData* location) {
        return location->IsCastleMorvane() || (player.IsMorvane() && state.AreAnyHuntersAtLocation(location));
    });
    return allowed;
}
}

void LocationSelecting::OnEnabled()
{
    // The names are read when the sound plays, so that a scene may change them.
    const auto playing = [this](QString (LocationSelecting::*group)() const) {
        // The generic parameters take whatever each event passes and drop it, so one helper serves
        // all three kinds of highlight.
        return [this, group](auto&&...) { PlaySound((this->*group)()); };
    };
    _whileEnabled +=
        MapRegionSelectable::OnHighlighted.Subscribe(playing(&LocationSelecting::regionHighlightedSoundGroup));
    _whileEnabled +=
        MapLocationSelectable::OnHighlighted.Subscribe(playing(&LocationSelecting::locationHighlightedSoundGroup));
    _whileEnabled +=
        MapConnectionSelectable::OnHighlighted.Subscribe(playing(&LocationSelecting::connectionHighlightedSoundGroup));
    _whileEnabled += MapRegionSelectable::OnSelected.Subscribe(this, &LocationSelecting::OnRegionSelected);
    _whileEnabled += MapLocationSelectable::OnSelected.Subscribe(this, &LocationSelecting::OnNodeSelected);
    _whileEnabled += MapConnectionSelectable::OnSelected.Subscribe(this, &LocationSelecting::OnConnectionSelected);
    _whileEnabled += PlayerEvents::PlayerSelectedSimple.Subscribe(this, &LocationSelecting::OnPlayerSelected);
    _whileEnabled += UIEvents::BeginViewPlayer.Subscribe(this, &LocationSelecting::OnBeginViewPlayer);
}

// Pick and source are taken by value because the coroutine outlives the call that started it. The
// source must be the one stored in the pick, since the click completes that copy while this waits
// on its own.
template <typename Answer>
Task<Answer> LocationSelecting::RunPick(Pick pick, CompletionSource<Answer> source)
{
    ResetSelectionState();
    // `mine` keeps the pick alive if a newer one replaces it, and tells the two apart afterwards.
    // An older pick that ends late then leaves the newer one's prompt and highlights alone.
    const auto mine = _pick = std::make_shared<Pick>(std::move(pick));
    // Set up before Activate, so that the board is also cleared when activating or waiting throws.
    const ScopeExit closing([&] {
        if (_pick == mine)
            EndPick();
    });
    mine->Activate();
    co_return co_await source.Wait();
}

Task<const CVKNode*> LocationSelecting::PickNode(Pick pick, NodeSource source)
{
    pick.NodeAnswer = source;
    return Owned([&] { return RunPick(std::move(pick), source); });
}

void LocationSelecting::EndPick()
{
    // The pick goes first: a listener to the events raised below that selects a player then finds
    // nothing to activate again.
    _pick.reset();
    ClosePrompt();
    ResetSelectionState();
}

// An empty `selectableNodes` sets no limit, and OnRegionSelected offers the whole region. The
// player is held by address and must outlive the pick.
LocationSelecting::Pick LocationSelecting::RegionFirstPick(const Player& player, std::string selectPurpose,
                                                           bool returns, Locations selectableNodes)
{
    return {.SelectingPlayer = &player,
            .SelectPurpose = std::move(selectPurpose),
            .ReturnsAfterCharacterSwitch = returns,
            .Activate = [this] { ActivateRegionSelect(); },
            .ByRegion = true,
            .SelectableNodes = std::move(selectableNodes)};
}

Task<const CVKNode*> LocationSelecting::GetPlayerStartingCity(std::string selectPurpose, const Player& selectingPlayer,
                                                              const GameState& gameState)
{
    return Owned([&] { return PickStartingCity(std::move(selectPurpose), selectingPlayer, gameState); });
}

// Asks until it gets a node. A null answer comes when the debugging option changes, and the
// allowed cities are then worked out again. The subscription lasts only as long as this coroutine.
Task<const CVKNode*> LocationSelecting::PickStartingCity(std::string selectPurpose, const Player& player,
                                                         const GameState& state)
{
    const Subscription optionChanged = DebuggingEvents::PlayerDebuggingSpecificOptionUpdated.Subscribe(
        this, &LocationSelecting::OnPlayerDebuggingSpecificOptionUpdated);
    // Null means that nobody has been viewed or selected yet, which does not hold the pick back.
    const auto isAnother = [&](const Player* shown) { return shown && shown != &player; };

    const CVKNode* node = nullptr;
    while (!node)
    {
        // RunPick shows its pick at once, whoever is on view, so this waits until both players
        // last noted are this one or none.
        while (isAnother(_lastViewedPlayer) || isAnother(_lastSelectedPlayer))
            co_await NextFrame();
        // The purpose is copied, not moved, as the loop may need it again, and each round gets a
        // source of its own because the last one is spent.
        node = co_await PickNode(RegionFirstPick(player, selectPurpose, true, StartingLocations(player, state)), {});
    }
    co_return node;
}

Task<const CVKNode*> LocationSelecting::GetPlayerMovementNodeByRoad(
    const Player& player, int maxMoves, NodeSource completionSource, std::string selectPurpose,
    const GameState& gameState, bool unoccupied, bool includeSea, std::optional<NodeList> allowedNodes,
    bool returnSelectionPostPostSwitch)
{
    // Each leg is searched by itself from the player's node. With `maxMoves` 2 and the sea
    // included, the limit is two for the roads and again two for the sea, not two shared between
    // them.
    CachedTraversableNodes reach{&gameState, unoccupied, std::move(allowedNodes), {{ConnectionType::Road, maxMoves}}};
    if (includeSea)
        reach.Legs.push_back({ConnectionType::Sea, maxMoves});
    return PickMove(player, std::move(reach), completionSource, std::move(selectPurpose),
                    returnSelectionPostPostSwitch);
}

Task<const CVKNode*> LocationSelecting::GetPlayerMovementNodeByRail(const Player& player, int maxWhite, int maxYellow,
                                                                    NodeSource completionSource,
                                                                    std::string selectPurpose,
                                                                    const GameState& gameState,
                                                                    bool returnSelectionPostPostSwitch)
{
    // No limit to empty places and no list of allowed nodes; white and yellow rails each have
    // their own limit.
    return PickMove(
        player,
        {&gameState, false, {}, {{ConnectionType::RailWhite, maxWhite}, {ConnectionType::RailYellow, maxYellow}}},
        completionSource, std::move(selectPurpose), returnSelectionPostPostSwitch);
}

Task<const CVKNode*> LocationSelecting::GetPlayerMovementNodeByOcean(const Player& player, int maxMoves,
                                                                     NodeSource completionSource,
                                                                     std::string selectPurpose,
                                                                     const GameState& gameState, bool unoccupied,
                                                                     std::optional<NodeList> allowedNodes,
                                                                     bool returnSelectionPostPostSwitch)
{
    return PickMove(player, {&gameState, unoccupied, std::move(allowedNodes), {{ConnectionType::Sea, maxMoves}}},
                    completionSource, std::move(selectPurpose), returnSelectionPostPostSwitch);
}

Task<const CVKNode*> LocationSelecting::PickMove(const Player& player, CachedTraversableNodes reach, NodeSource source,
                                                 std::string selectPurpose, bool returns)
{
    // `reach` is copied into the function, but it holds only the terms of the search. The
    // destinations are found anew at each activation, from where the player and the hunters stand
    // at that time.
    return PickNode({.SelectingPlayer = &player,
                     .SelectPurpose = std::move(selectPurpose),
                     .ReturnsAfterCharacterSwitch = returns,
                     .Activate = [this, &player, reach] { ActivateTraversableNodes(player, reach); }},
                    source);
}

Task<const CVKNode*> LocationSelecting::PlayerSelectCity(const Player& player, NodeSource completionSource,
                                                         bool returnSelectionPostPostSwitch, std::string selectPurpose,
                                                         std::optional<Locations> locations, TokenType tokenToPlace)
{
    // No list means that every city will do, and goes by region. A list of 60 cities does too, but
    // with one sea among them it is offered directly, as is an empty list, which then shows
    // nothing.
    const bool byRegion = !locations || (locations->size() > MostCitiesOfferedAtOnce &&
                                         std::ranges::none_of(*locations, &LocationData::IsOcean));
    // Only the region-first pick has a step to go back to. The direct one ignores cancel, so its
    // offer stays up.
    Pick pick = byRegion ? RegionFirstPick(player, std::move(selectPurpose), returnSelectionPostPostSwitch,
                                           locations.value_or(Locations()))
                         : Pick{.SelectingPlayer = &player,
                                .SelectPurpose = std::move(selectPurpose),
                                .ReturnsAfterCharacterSwitch = returnSelectionPostPostSwitch,
                                .Activate = [this, offered = *locations] { ActivateNodeSelect(offered); },
                                .IgnoresCancel = true};
    // Set for both kinds, because the region-first pick also ends in ActivateNodeSelect, which
    // reads it.
    pick.TokenToPlace = tokenToPlace;
    return PickNode(std::move(pick), completionSource);
}

Task<const CVKConnection*> LocationSelecting::PlayerSelectConnection(const Player& player,
                                                                     ConnectionSource completionSource,
                                                                     std::string selectPurpose,
                                                                     Connections excludedRoadConnections,
                                                                     Connections excludedRailConnections)
{
    // The lists are captured by copy, since Activate may run again long after this call has
    // returned. NodeAnswer is not set, which keeps the debugging handler from answering this pick.
    Pick pick{.SelectingPlayer = &player,
              .SelectPurpose = std::move(selectPurpose),
              .ReturnsAfterCharacterSwitch = true,
              .Activate = [=, this] { ActivateConnectionSelect(excludedRoadConnections, excludedRailConnections); },
              .IgnoresCancel = true,
              .ConnectionAnswer = completionSource};
    return Owned([&] { return RunPick(std::move(pick), completionSource); });
}

void LocationSelecting::ActivateRegionSelect()
{
    // Back at the regions there is no earlier step, so the next cancel must not be taken as one.
    _canReturnToRegions = false;
    _highlightController->UnhighlightAllLocations();
    _mapUINavigation->ActivateRegionSelection();
    ChangeLocationSelectState(LocationSelectState::Region);
    OpenPrompt();
}

// Needs a current pick, from which it takes the token and the prompt. A direct list, a chosen
// region and a search for destinations all end here.
void LocationSelecting::ActivateNodeSelect(const Locations& locations)
{
    _highlightController->SetActivateTokenNodeHighlight(_pick->TokenToPlace, true);
    _highlightController->HighlightLocations(locations);
    _mapUINavigation->ActivateNodeSelection(locations);
    ChangeLocationSelectState(LocationSelectState::Node);
    OpenPrompt();
}

void LocationSelecting::ActivateConnectionSelect(const Connections& excludedRoads, const Connections& excludedRails)
{
    Connections offered;
    for (const ConnectionData& connection : _pathfinder->Map().Connections)
    {
        // Whatever is not a road is held against the rail list, so a railway listed among the
        // excluded roads is still offered. Sea connections fall to the test below.
        const Connections& excluded = connection.Type == ConnectionType::Road ? excludedRoads : excludedRails;
        if (connection.Type != ConnectionType::Sea && !IsListed(excluded, &connection))
            offered.push_back(&connection);
    }
    _highlightController->SetActivateTokenConnectionHighlight(true);
    _highlightController->HighlightConnections(offered);
    _mapUINavigation->ActivateConnectionSelection(offered);
    ChangeLocationSelectState(LocationSelectState::Connection);
    OpenPrompt();
}

void LocationSelecting::ActivateTraversableNodes(const Player& player, const CachedTraversableNodes& reach)
{
    _highlightController->UnhighlightAllLocations();
    _highlightController->UnhighlightAllConnections();

    // Without a list every node is allowed, while an empty list allows none. `Unoccupied` looks
    // only for hunters.
    const auto canEnter = [&](const CVKNode* node) {
        return (!reach.AllowedNodes || IsListed(*reach.AllowedNodes, node)) && player.PathFinder.CanMoveToNode(node) &&
               !(reach.Unoccupied && reach.State->AreAnyHuntersAtLocation(node->MetaData));
    };
    Locations destinations;
    for (const auto [type, maxMoves] : reach.Legs)
    {
        const NodeAndConnectionInfo found =
            _pathfinder->GetTraversableGoalNodes(player.PathFinder.GetNode(), maxMoves, type, true);
        for (const CVKNode* node : found.Nodes)
        {
            // A port reached both by road and by sea is offered once.
            if (canEnter(node) && !IsListed(destinations, node->MetaData))
                destinations.push_back(node->MetaData);
        }
        for (const CVKConnection* connection : found.Connections)
            _highlightController->HighlightConnection(*connection->Data);
    }
    // With nowhere to go, the state stays as it was and no prompt opens. The pick goes on waiting
    // for its source, which the caller also holds.
    if (!destinations.empty())
        ActivateNodeSelect(destinations);
}

// Leaves the pick, the state and the prompt alone. It does clear the way back to the regions, so
// whoever needs that flag must read it first.
void LocationSelecting::Deactivate()
{
    _canReturnToRegions = false;
    _mapUINavigation->DeactivateAll();
    _highlightController->UnhighlightAllLocations();
    _highlightController->UnhighlightAllConnections();
    _highlightController->HideTokenHighlights();
}

void LocationSelecting::ResetSelectionState()
{
    Deactivate();
    _currentLocationSelectState = LocationSelectState::None;
    // Raised even if the state was None already, unlike in ChangeLocationSelectState.
    UIEvents::OnLocationSelectStateChanged(LocationSelectState::None);
}

void LocationSelecting::ChangeLocationSelectState(LocationSelectState state)
{
    // The new state is stored before the event goes out, so listeners find it in place. Region to
    // Node raises the event; Node to Node does not.
    if (std::exchange(_currentLocationSelectState, state) != state)
        UIEvents::OnLocationSelectStateChanged(state);
}

void LocationSelecting::OpenPrompt()
{
    _promptIsOpen = true;
    UIEvents::OnOpenInfoPromptRequestPreLocalised(_pick->SelectPurpose);
}

void LocationSelecting::ClosePrompt()
{
    // The flag makes a second call silent: a click closes the prompt, and EndPick then asks for
    // the same.
    if (std::exchange(_promptIsOpen, false))
        UIEvents::OnCloseInfoPromptRequest();
}

void LocationSelecting::OnRegionSelected(const RegionData& region)
{
    if (_currentLocationSelectState != LocationSelectState::Region)
        return;
    Locations offered = region.LocationsInRegion;
    // An empty list is no limit here. Otherwise only the region's allowed locations stay, and if
    // none do, cancel still leads back to the regions.
    if (const Locations& allowed = _pick->SelectableNodes; !allowed.empty())
        std::erase_if(offered, [&](const LocationData* location) { return !IsListed(allowed, location); });

    _canReturnToRegions = true;
    ActivateNodeSelect(offered);
    PlaySound(regionSelectedSoundGroup());
}

void LocationSelecting::OnNodeSelected(const LocationData& location)
{
    if (_currentLocationSelectState != LocationSelectState::Node)
        return;
    ClosePrompt();
    if (!_pick->NodeAnswer->Complete(_pathfinder->GetNodeFromMetaData(&location)))
        Log::Warning("OnNodeSelected failed to select because it has already completed");
    // With the state back at None, a further click on a location is dropped by the first check.
    ResetSelectionState();
    PlaySound(locationSelectedSoundGroup());
}

void LocationSelecting::OnConnectionSelected(MapConnectionSelectable& selectable)
{
    if (_currentLocationSelectState != LocationSelectState::Connection)
        return;
    const auto& connections = _pathfinder->GetAllConnections();
    ClosePrompt();
    // The answer points into the pathfinder's own list, found through the address of its data, so
    // the list must not be copied here. The selectable's connection has to be in it.
    _pick->ConnectionAnswer->Complete(&*std::ranges::find(connections, &selectable.Connection(), &CVKConnection::Data));
    ResetSelectionState();
    PlaySound(connectionSelectedSoundGroup());
}

void LocationSelecting::OnCancelPressed()
{
    if (!_pick || _pick->IgnoresCancel || _currentLocationSelectState == LocationSelectState::Region)
        return;
    // Must be read before the reset, which clears it.
    const bool stepsBack = canReturnToRegions();
    ResetSelectionState();
    // Without a step back, the offer and the prompt vanish but the source is not completed. The
    // pick stays current, and selecting its player can bring it up again if it returns after a
    // switch.
    if (stepsBack)
        ActivateRegionSelect();
    else
        ClosePrompt();
}

void LocationSelecting::OnBeginViewPlayer(const Player& player)
{
    // Noted even when no pick is running, because PickStartingCity checks it before it starts one.
    _lastViewedPlayer = &player;
    if (!_pick || _pick->SelectingPlayer == &player)
        return;
    // This hides the pick without ending it; OnPlayerSelected may show it again.
    ClosePrompt();
    ResetSelectionState();
}

void LocationSelecting::OnPlayerSelected(const Player& player)
{
    _lastSelectedPlayer = &player;
    // Activate starts from the beginning: a region-first pick returns to the regions even if a
    // city list was open, and a move is searched afresh.
    if (_pick && _pick->SelectingPlayer == &player && _pick->ReturnsAfterCharacterSwitch)
        _pick->Activate();
}

// Subscribed only while a start-city pick runs, whose loop takes null as a reason to ask again.
void LocationSelecting::OnPlayerDebuggingSpecificOptionUpdated(PlayerDebugging::Options options)
{
    // No answer makes the start-city pick ask again, under the new setting.
    if (options == PlayerDebugging::Options::CharactersStartInAnyCity && _pick && _pick->NodeAnswer)
        _pick->NodeAnswer->Complete(nullptr);
}
}
