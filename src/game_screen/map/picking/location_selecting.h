#pragma once

#include "engine/objects/component.h"
#include "game_screen/events/ui_events.h"
#include "game_screen/map/picking/map_highlights.h"
#include "game_screen/map/picking/map_navigation.h"
#include "runtime/completion_source.h"
#include "state/debugging.h"

#include <functional>
#include <memory>
#include <optional>

namespace Crovask::Gameplay
{
/// The one way in which a person picks something on the map. It holds no rules: the caller says what is on offer and
/// turns the answer into an action.
///
/// A pick ends when its completion source does, which the caller may also complete or cancel. However it ends, the map
/// is put to rest. A new pick abandons the one before it. Prompts come already localised.
class LocationSelecting : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_REQUIRED(Crovask::Gameplay::MapUINavigationController*, mapUINavigation)
    CROVASK_REQUIRED(Crovask::Gameplay::MapHighlightablesController*, highlightController)
    /// A region's cities are on offer, and `OnCancelPressed` leads back to the regions.
    CROVASK_PROPERTY(bool, canReturnToRegions)
    /// Heard when a place, a region or a line becomes the one pointed at, and when it is picked.
    CROVASK_PROPERTY(QString, locationHighlightedSoundGroup)
    CROVASK_PROPERTY(QString, locationSelectedSoundGroup)
    CROVASK_PROPERTY(QString, regionHighlightedSoundGroup)
    CROVASK_PROPERTY(QString, regionSelectedSoundGroup)
    CROVASK_PROPERTY(QString, connectionHighlightedSoundGroup)
    CROVASK_PROPERTY(QString, connectionSelectedSoundGroup)

public:
    using NodeSource = CompletionSource<const CVKNode*>;
    using ConnectionSource = CompletionSource<const CVKConnection*>;

    void Init(const CVKBreadthFirstSearch& pathfinder) { _pathfinder = &pathfinder; }

    /// A region and then a city, once the screen shows that player. Never null.
    Task<const CVKNode*> GetPlayerStartingCity(std::string selectPurpose, const Player& selectingPlayer,
                                               const GameState& gameState);

    // Apply the player's blockers first. With `returnSelectionPostPostSwitch`, a pick that was put aside for a look at
    // another character comes back when its own is selected again.
    Task<const CVKNode*> GetPlayerMovementNodeByRoad(const Player& player, int maxMoves, NodeSource completionSource,
                                                     std::string selectPurpose, const GameState& gameState,
                                                     bool unoccupied, bool includeSea,
                                                     std::optional<NodeList> allowedNodes,
                                                     bool returnSelectionPostPostSwitch);
    Task<const CVKNode*> GetPlayerMovementNodeByRail(const Player& player, int maxWhite, int maxYellow,
                                                     NodeSource completionSource, std::string selectPurpose,
                                                     const GameState& gameState, bool returnSelectionPostPostSwitch);
    Task<const CVKNode*> GetPlayerMovementNodeByOcean(const Player& player, int maxMoves, NodeSource completionSource,
                                                      std::string selectPurpose, const GameState& gameState,
                                                      bool unoccupied, std::optional<NodeList> allowedNodes,
                                                      bool returnSelectionPostPostSwitch);

    /// Without a list, or with a long one that is all land, a region is picked first.
    Task<const CVKNode*> PlayerSelectCity(const Player& player, NodeSource completionSource,
                                          bool returnSelectionPostPostSwitch, std::string selectPurpose,
                                          std::optional<Locations> locations, TokenType tokenToPlace);

    /// Any road or railway that is in neither list.
    Task<const CVKConnection*> PlayerSelectConnection(const Player& player, ConnectionSource completionSource,
                                                      std::string selectPurpose, Connections excludedRoadConnections,
                                                      Connections excludedRailConnections);

    /// Steps back from a region's cities to the regions, or takes a move's offer off the map. It never ends the pick:
    /// the caller does that by cancelling its source.
    Q_INVOKABLE void OnCancelPressed();
    void SelectFirstActiveNode() { _mapUINavigation->SelectFirstActiveNode(); }

    LocationSelectState CurrentState() const { return _currentLocationSelectState; }

protected:
    void OnEnabled() override;

private:
    struct ConnectionAmount
    {
        ConnectionType TypeOfConnection;
        int MaxMoves;
    };

    /// What a move offers, kept so that it can be worked out afresh after a character switch.
    struct CachedTraversableNodes
    {
        const GameState* State;
        bool Unoccupied;
        std::optional<NodeList> AllowedNodes;
        std::vector<ConnectionAmount> Legs;
    };

    struct Pick
    {
        const Player* SelectingPlayer;
        std::string SelectPurpose;
        bool ReturnsAfterCharacterSwitch;
        /// Puts the offer on the map.
        std::function<void()> Activate;
        bool IgnoresCancel = false;
        bool ByRegion = false;
        /// What a picked region is narrowed to.
        Locations SelectableNodes = {};
        TokenType TokenToPlace = TokenType::None;
        std::optional<NodeSource> NodeAnswer = {};
        std::optional<ConnectionSource> ConnectionAnswer = {};
    };

    template <typename Answer>
    Task<Answer> RunPick(Pick pick, CompletionSource<Answer> source);
    Task<const CVKNode*> PickNode(Pick pick, NodeSource source);
    Task<const CVKNode*> PickMove(const Player& player, CachedTraversableNodes reach, NodeSource source,
                                  std::string selectPurpose, bool returns);
    Task<const CVKNode*> PickStartingCity(std::string selectPurpose, const Player& player, const GameState& state);
    Pick RegionFirstPick(const Player& player, std::string selectPurpose, bool returns, Locations selectableNodes);
    void EndPick();

    void ActivateRegionSelect();
    void ActivateNodeSelect(const Locations& locations);
    void ActivateConnectionSelect(const Connections& excludedRoads, const Connections& excludedRails);
    void ActivateTraversableNodes(const Player& player, const CachedTraversableNodes& reach);
    void Deactivate();
    void ResetSelectionState();
    void ChangeLocationSelectState(LocationSelectState state);
    void OpenPrompt();
    void ClosePrompt();

    void OnRegionSelected(const RegionData& region);
    void OnNodeSelected(const LocationData& location);
    void OnConnectionSelected(MapConnectionSelectable& selectable);
    void OnBeginViewPlayer(const Player& player);
    void OnPlayerSelected(const Player& player);
    void OnPlayerDebuggingSpecificOptionUpdated(PlayerDebugging::Options options);

    const CVKBreadthFirstSearch* _pathfinder = nullptr;
    std::shared_ptr<Pick> _pick;
    LocationSelectState _currentLocationSelectState = LocationSelectState::None;
    const Player* _lastViewedPlayer = nullptr;
    const Player* _lastSelectedPlayer = nullptr;
    bool _promptIsOpen = false;
};
}
