#pragma once

#include "cards/card_fwd.h"
#include "engine/objects/component.h"
#include "game_screen/map/picking/map_selectables.h"
#include "state/map/token_type.h"

#include <QColor>

#include <unordered_map>
#include <variant>

namespace Crovask::Gameplay
{
/// The glow of one location, region or connection. It has three states of its own, and shows one colour for them all.
class MapHighlightable : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_PROPERTY(QColor, activeStateColour, Qt::white)
    CROVASK_PROPERTY(QColor, focusedStateColour, Qt::white)
    CROVASK_PROPERTY(QColor, indirectlyHoveredStateColour, Qt::white)

    // What its look binds to. With no state on, the colour stays as it was, so that it can fade.
    CROVASK_PROPERTY(bool, isActive)
    CROVASK_PROPERTY(bool, isFocused)
    CROVASK_PROPERTY(QColor, emissionColour, Qt::white)

public:
    /// It can be picked.
    void SetHighlightActive(bool active);
    /// It holds the selection.
    void SetFocused(bool focused);
    /// Its card is being looked at.
    void SetIndirectlyHovered(bool hovered);

private:
    void UpdateHighlight();

    bool _active = false;
    bool _indirectlyHovered = false;
};

/// Finds the glow of a map record and switches it. A record that has none, such as a sea lane, is skipped.
class MapHighlightablesController : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    /// The `TokenType` whose ghost stands on the selected place, at `ghostPosition` once something is selected.
    CROVASK_PROPERTY(int, ghostToken)
    CROVASK_PROPERTY(bool, ghostPlaced)
    CROVASK_PROPERTY(QPointF, ghostPosition)

public:
    using MapRecord = std::variant<const Core::LocationData*, const Core::RegionData*, const Core::ConnectionData*>;

    void Add(MapRecord record, MapHighlightable& highlightable) { _highlightables[record] = &highlightable; }

    MapHighlightable* GetHighlightableForLocation(const Core::LocationData& location) const { return Find(&location); }
    MapHighlightable* GetHighlightableFromRegion(const Core::RegionData& region) const { return Find(&region); }
    MapHighlightable* GetHighlightableFromConnection(const Core::ConnectionData& line) const { return Find(&line); }

    void HighlightLocations(const Locations& locations);
    void UnhighlightAllLocations();
    void HighlightConnection(const Core::ConnectionData& connection);
    void HighlightConnections(const Connections& connections);
    void UnhighlightAllConnections();

    void SetActivateTokenNodeHighlight(Core::TokenType tokenType, bool active);
    void SetActivateTokenConnectionHighlight(bool active);
    void HideTokenHighlights() { SetActivateTokenNodeHighlight(Core::TokenType::None, false); }

protected:
    void OnEnabled() override;

private:
    MapHighlightable* Find(MapRecord record) const;
    void SetLit(MapRecord record, bool active);
    void SetFocused(MapRecord record, bool focused);
    void Focus(MapRecord record, const MapSelectable& selectable);
    void IndirectlyHoverLocation(const Core::LocationCard& card, bool indirectlyHovered, bool respectRevealedState);

    std::unordered_map<MapRecord, MapHighlightable*> _highlightables;
    Locations _litLocations;
    Connections _litConnections;
};
}
