#pragma once

#include "engine/objects/component.h"
#include "game_screen/map/picking/map_selectables.h"

namespace Crovask::Gameplay
{
/// Says which of the map's selectables can be picked. One kind is on offer at a time: each activation replaces the
/// last, and puts the selection on the first thing that it offers.
class MapUINavigationController : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    /// Some pick is under way, though it may have nothing to offer.
    CROVASK_PROPERTY(bool, activeState)
    /// A dialog that blocks the map is open.
    CROVASK_PROPERTY(bool, inputBlocked)

public:
    void Add(MapRegionSelectable& region) { _regions.push_back(&region); }
    void Add(MapLocationSelectable& location) { _locations.push_back(&location); }
    void Add(MapConnectionSelectable& connection) { _connections.push_back(&connection); }

    void ActivateRegionSelection();
    void ActivateNodeSelection(const Locations& locations);
    void ActivateNodeSelectionForRegion(const Core::RegionData& region);
    void ActivateConnectionSelection(const Connections& connections);
    void DeactivateAll();

    /// Brings the selection back to what is on offer: to where it was, or else to the first.
    void SelectFirstActiveNode();

    /// Null for something that has no selectable, such as a sea lane.
    MapLocationSelectable* GetLocationSelectable(const Core::LocationData& location) const;
    MapConnectionSelectable* GetMapConnectionSelectableForConnection(const Core::ConnectionData& connection) const;

    /// The part of the board that holds everything on offer; empty when nothing is.
    QRectF OfferedArea() const;
    bool OffersRegions() const { return !_regions.empty() && _regions.front()->interactable(); }
    const std::vector<MapSelectable*>& Offered() const { return _offered; }
    Event<> OfferMade;

protected:
    void OnEnabled() override;

private:
    void Offer(std::vector<MapSelectable*> offered);
    void EnableInputBlocker(bool blocks, QQuickItem* source);
    void DisableInputBlocker(bool blocks, QQuickItem* source);

    std::vector<MapRegionSelectable*> _regions;
    std::vector<MapLocationSelectable*> _locations;
    std::vector<MapConnectionSelectable*> _connections;
    std::vector<MapSelectable*> _offered;
    MapSelectable* _lastFocused = nullptr;
    std::vector<QPointer<QQuickItem>> _blockers;
};
}
