/*
 * Turns map events into glow. A highlightable keeps three flags and boils them down to one colour,
 * while the controller looks highlightables up by map record and flips those flags. Selection
 * events from the map's selectables drive the focus flag, a caller's highlight calls drive the
 * active one, and hovering a location card drives the indirect one. Lit locations and connections
 * are remembered, so that the unhighlight calls need no arguments. Focusing a location or a
 * connection also moves the token ghost there.
 */
#include "game_screen/map/picking/map_highlights.h"

#include "cards/card.h"
#include "game_screen/events/scene_game.h"
#include "game_screen/events/ui_events.h"

namespace Crovask::Gameplay
{
void MapHighlightable::SetHighlightActive(bool active)
{
    _active = active;
    UpdateHighlight();
}

void MapHighlightable::SetFocused(bool focused)
{
    _isFocused = focused;
    UpdateHighlight();
}

void MapHighlightable::SetIndirectlyHovered(bool hovered)
{
    _indirectlyHovered = hovered;
    UpdateHighlight();
}

// The flags are ranked: card hover beats focus, and focus beats active. A place that is both
// active and focused shows the focused colour, and falls back to the active one when the focus
// leaves.
void MapHighlightable::UpdateHighlight()
{
    if (_indirectlyHovered)
        _emissionColour = indirectlyHoveredStateColour();
    else if (isFocused())
        _emissionColour = focusedStateColour();
    else if (_active)
        _emissionColour = activeStateColour();
    // Focus alone does not set this; a look that cares about focus has `isFocused` to bind to.
    _isActive = _active || _indirectlyHovered;
}

void MapHighlightablesController::OnEnabled()
{
    _whileEnabled += MapLocationSelectable::OnHighlighted.Subscribe(
        [this](const LocationData& location, MapSelectable& selectable) { Focus(&location, selectable); });
    _whileEnabled += MapLocationSelectable::OnUnhighlighted.Subscribe(
        [this](const LocationData& location, MapSelectable&) { SetFocused(&location, false); });
    _whileEnabled += MapConnectionSelectable::OnHighlighted.Subscribe(
        [this](MapConnectionSelectable& selectable) { Focus(&selectable.Connection(), selectable); });
    _whileEnabled += MapConnectionSelectable::OnUnhighlighted.Subscribe(
        [this](MapConnectionSelectable& selectable) { SetFocused(&selectable.Connection(), false); });
    // Regions go straight to `SetFocused` instead of `Focus`, so selecting one leaves the ghost
    // where it is.
    _whileEnabled +=
        MapRegionSelectable::OnHighlighted.Subscribe([this](const RegionData& region) { SetFocused(&region, true); });
    _whileEnabled += MapRegionSelectable::OnUnhighlighted.Subscribe(
        [this](const RegionData& region) { SetFocused(&region, false); });
    _whileEnabled += UIEvents::HoverLocationCard.Subscribe(this, &MapHighlightablesController::IndirectlyHoverLocation);

    // The device may change hands behind a dialog while the pointer still rests on one of Morvane's secret cards.
    _whileEnabled += UIEvents::DialogOpened.Subscribe([this](bool blocks, QQuickItem*) {
        if (!blocks)
            return;
        for (const auto& [record, highlightable] : _highlightables)
            highlightable->SetIndirectlyHovered(false);
    });
}

// Adds to what is already lit; call `UnhighlightAllLocations` first to replace it.
void MapHighlightablesController::HighlightLocations(const Locations& locations)
{
    for (const LocationData* location : locations)
    {
        SetLit(location, true);
        // Remembered even if the record has no highlightable, since switching it off later is
        // skipped in the same way.
        _litLocations.push_back(location);
    }
}

void MapHighlightablesController::UnhighlightAllLocations()
{
    // The list is emptied before the loop runs, so a second call finds nothing to do.
    for (const LocationData* location : std::exchange(_litLocations, {}))
    {
        SetLit(location, false);
        // Focus is dropped here as well, so the glow does not depend on a deselection event
        // arriving.
        SetFocused(location, false);
    }
}

void MapHighlightablesController::HighlightConnection(const ConnectionData& connection)
{
    SetLit(&connection, true);
    _litConnections.push_back(&connection);
}

void MapHighlightablesController::HighlightConnections(const Connections& connections)
{
    for (const ConnectionData* connection : connections)
        HighlightConnection(*connection);
}

void MapHighlightablesController::UnhighlightAllConnections()
{
    for (const ConnectionData* connection : std::exchange(_litConnections, {}))
    {
        SetLit(connection, false);
        SetFocused(connection, false);
    }
}

void MapHighlightablesController::SetActivateTokenNodeHighlight(TokenType tokenType, bool active)
{
    // The ghost waits for the next `Focus` to give it a position. A selection made before this
    // call does not count, so set the token before the offer that selects something.
    _ghostPlaced = false;
    _ghostToken = static_cast<int>(active ? tokenType : TokenType::None);
}

void MapHighlightablesController::SetActivateTokenConnectionHighlight(bool active)
{
    SetActivateTokenNodeHighlight(TokenType::Roadblock, active);
}

MapHighlightable* MapHighlightablesController::Find(MapRecord record) const
{
    // The key is a variant, so the kind of record is part of it as well as the address.
    const auto found = _highlightables.find(record);
    return found == _highlightables.end() ? nullptr : found->second;
}

void MapHighlightablesController::SetLit(MapRecord record, bool active)
{
    if (MapHighlightable* highlightable = Find(record))
        highlightable->SetHighlightActive(active);
}

void MapHighlightablesController::SetFocused(MapRecord record, bool focused)
{
    if (MapHighlightable* highlightable = Find(record))
        highlightable->SetFocused(focused);
}

void MapHighlightablesController::Focus(MapRecord record, const MapSelectable& selectable)
{
    SetFocused(record, true);
    _ghostPosition = selectable.Centre();
    _ghostPlaced = true;
}

void MapHighlightablesController::IndirectlyHoverLocation(const LocationCard& card, bool indirectlyHovered,
                                                          bool respectRevealedState)
{
    MapHighlightable* highlightable = Find(card.Metadata());
    if (!highlightable)
        return;
    // A hover that may not be shown switches the flag off instead of leaving it. An unrevealed
    // card with `respectRevealedState` set gives false unless Morvane is viewing; with it unset,
    // the hover counts for anyone.
    highlightable->SetIndirectlyHovered(indirectlyHovered &&
                                        (card.Revealed || !respectRevealedState || SceneGame::IsViewedByMorvane()));
}
}
