/*
 * Keeps the one set of map selectables that can be picked, and steers the selection within it. The
 * activation methods translate map records into selectables and hand them to `Offer`, which
 * withdraws the old set, enables the new one, selects from it and then tells listeners. The last
 * map item selected is remembered, so that the selection can return there after a dialog.
 * Separately, open dialogs that block are tracked by their item, and input counts as blocked while
 * that list has entries.
 */
#include "game_screen/map/picking/map_navigation.h"

#include "engine/selection/selection.h"
#include "game_screen/events/ui_events.h"
#include "runtime/log.h"

#include <algorithm>

namespace Crovask::Gameplay
{
void MapUINavigationController::OnEnabled()
{
    _whileEnabled += UIEvents::DialogOpened.Subscribe(this, &MapUINavigationController::EnableInputBlocker);
    _whileEnabled += UIEvents::DialogClosed.Subscribe(this, &MapUINavigationController::DisableInputBlocker);
    // A selection that is empty or off the map leaves `_lastFocused` alone, which is what lets the
    // selection come back after a visit to a dialog.
    _whileEnabled += Engine::Selection::Current().Changed.Subscribe([this](Engine::Selectable* selected) {
        if (auto* onMap = qobject_cast<MapSelectable*>(selected))
            _lastFocused = onMap;
    });
}

void MapUINavigationController::ActivateRegionSelection()
{
    Offer({_regions.begin(), _regions.end()});
}

void MapUINavigationController::ActivateNodeSelection(const Locations& locations)
{
    std::vector<MapSelectable*> offered;
    // Null locations are tolerated here; they become null selectables, which `Offer` drops.
    for (const LocationData* location : locations)
        offered.push_back(location ? GetLocationSelectable(*location) : nullptr);
    Offer(std::move(offered));
}

void MapUINavigationController::ActivateNodeSelectionForRegion(const RegionData& region)
{
    ActivateNodeSelection(region.LocationsInRegion);
}

void MapUINavigationController::ActivateConnectionSelection(const Connections& connections)
{
    std::vector<MapSelectable*> offered;
    // Unlike locations, connections are dereferenced at once, so the list must hold no nulls.
    for (const ConnectionData* connection : connections)
        offered.push_back(GetMapConnectionSelectableForConnection(*connection));
    Offer(std::move(offered));
}

void MapUINavigationController::Offer(std::vector<MapSelectable*> offered)
{
    // Must come before the comparison, because `_offered` is stored without nulls: an offer of A,
    // null, B has to match a stored A, B. Order counts too, so B, A would be a new offer.
    std::erase(offered, nullptr);
    // A lesson repeats its offer every frame, which must not break a press or pull the selection back.
    if (activeState() && offered == _offered)
        return SelectFirstActiveNode();

    // Also forgets `_lastFocused`, so a new offer starts at its first item and not at one from the
    // old set.
    DeactivateAll();
    _offered = std::move(offered);
    for (MapSelectable* selectable : _offered)
        selectable->SetInteractable(true);
    // Set even when nothing is left to offer, since the pick is under way all the same.
    _activeState = true;
    SelectFirstActiveNode();
    // Raised last, so listeners find the items enabled and the selection moved. A repeated offer
    // returns earlier and does not raise it.
    OfferMade.Raise();
}

void MapUINavigationController::DeactivateAll()
{
    for (MapSelectable* selectable : std::exchange(_offered, {}))
    {
        selectable->SetInteractable(false);
        // Only a selection that sits on a withdrawn item is cleared; one in a dialog stays.
        if (selectable->selected())
            Engine::Selection::Current().Select(nullptr);
    }
    _lastFocused = nullptr;
    _activeState = false;
}

void MapUINavigationController::SelectFirstActiveNode()
{
    if (!_offered.empty())
        (_lastFocused ? _lastFocused : _offered.front())->Select();
}

MapLocationSelectable* MapUINavigationController::GetLocationSelectable(const LocationData& location) const
{
    // Records are matched by address, so a copy of the location's data finds nothing.
    const auto found = std::ranges::find_if(_locations, [&](auto* each) { return &each->Location() == &location; });
    return found == _locations.end() ? nullptr : *found;
}

MapConnectionSelectable* MapUINavigationController::GetMapConnectionSelectableForConnection(
    const ConnectionData& connection) const
{
    const auto found =
        std::ranges::find_if(_connections, [&](auto* each) { return &each->Connection() == &connection; });
    return found == _connections.end() ? nullptr : *found;
}

QRectF MapUINavigationController::OfferedArea() const
{
    // Uniting with a null rectangle yields the other one, so the board's origin is not drawn in.
    // Two 40-unit items at (100, 100) and (300, 200) give an area of 240 by 140.
    QRectF area;
    for (const MapSelectable* selectable : _offered)
        area |= QRectF(selectable->position(), selectable->size());
    return area;
}

void MapUINavigationController::EnableInputBlocker(bool blocks, QQuickItem* source)
{
    if (!blocks)
        return;
    // A source is held once however often it opens, so a single close releases it. It must not be
    // null, as its name is logged.
    if (std::ranges::count(_blockers, source, &QPointer<QQuickItem>::data) > 0)
    {
        Log::Info("Ignoring Duplicate Blocker ({}) - {} total", Engine::NameOf(*source), _blockers.size());
    }
    else
    {
        _blockers.emplace_back(source);
        Log::Info("Adding Blocker ({}) - {} total", Engine::NameOf(*source), _blockers.size());
    }
    _inputBlocked = true;
}

void MapUINavigationController::DisableInputBlocker(bool blocks, QQuickItem* source)
{
    if (!blocks)
        return;
    // Entries whose item has been destroyed go too, on any blocking close. With two live dialogs
    // open, closing one leaves one entry and the map stays blocked.
    std::erase_if(_blockers, [&](const QPointer<QQuickItem>& blocker) { return !blocker || blocker == source; });
    Log::Info("Removing Blocker ({}) - {} remain", Engine::NameOf(*source), _blockers.size());
    _inputBlocked = !_blockers.empty();
}
}
