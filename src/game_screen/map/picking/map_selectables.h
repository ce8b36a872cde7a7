#pragma once

#include "engine/selection/selectable.h"
#include "game_screen/map/board_geometry.h"

#include <QPainterPath>

namespace Crovask::Gameplay
{
/// Something on the map that can be picked. The item is a small square about its centre, which is what keys and pads
/// steer by; the pointer goes by its true shape. On the map, hovering is selecting.
class MapSelectable : public Engine::Selectable
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit MapSelectable(QQuickItem* parent = nullptr);

    /// In board units.
    QPointF Centre() const { return position() + boundingRect().center(); }

    /// Whether the selection is where the mouse or a finger is.
    static bool IsPointerSelecting();

protected:
    void SetCentre(QPointF centre) { setPosition(centre - boundingRect().center()); }
};

/// A city or a sea.
class MapLocationSelectable : public MapSelectable
{
    Q_OBJECT
    QML_ELEMENT

public:
    static inline Event<const Core::LocationData&, MapLocationSelectable&> OnHighlighted;
    static inline Event<const Core::LocationData&, MapLocationSelectable&> OnUnhighlighted;
    /// The pointer, or the selection of keys and pads, has come to it. It need not be pickable.
    static inline Event<const Core::LocationData&> OnHovered;
    static inline Event<const Core::LocationData&> OnUnhovered;
    static inline Event<const Core::LocationData&> OnSelected;

    void Init(const Core::LocationData& location);
    const Core::LocationData& Location() const { return *_location; }

    bool contains(const QPointF& point) const override;

protected:
    void OnSelect(std::optional<Engine::Direction> move) override;
    void OnDeselect() override;
    void OnPointerEnter() override { OnHovered.Raise(Location()); }
    void OnPointerExit() override { OnUnhovered.Raise(Location()); }
    void OnClick() override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Task<> OnPress();

    const Core::LocationData* _location = nullptr;
};

/// A road or a railway.
class MapConnectionSelectable : public MapSelectable
{
    Q_OBJECT
    QML_ELEMENT

public:
    static inline Event<MapConnectionSelectable&> OnHighlighted;
    static inline Event<MapConnectionSelectable&> OnUnhighlighted;
    static inline Event<MapConnectionSelectable&> OnSelected;

    void Init(const Core::ConnectionData& connection);
    const Core::ConnectionData& Connection() const { return *_connection; }
    const QPolygonF& Course() const { return _course; }

    /// Where lines run side by side, a point belongs to the nearest one that is on offer.
    bool contains(const QPointF& point) const override;

protected:
    void OnSelect(std::optional<Engine::Direction>) override { OnHighlighted.Raise(*this); }
    void OnDeselect() override { OnUnhighlighted.Raise(*this); }
    void OnClick() override { OnSelected.Raise(*this); }

private:
    const Core::ConnectionData* _connection = nullptr;
    QPolygonF _course;
};

class MapRegionSelectable : public MapSelectable
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_PROPERTY(QString, title)
    /// The most room that its title takes, in board units.
    CROVASK_PROPERTY(QSizeF, titleSize)

public:
    static inline Event<const Core::RegionData&> OnHighlighted;
    static inline Event<const Core::RegionData&> OnUnhighlighted;
    static inline Event<const Core::RegionData&> OnSelected;

    /// It stands in its territory where its title hides least of what is `printed` on the board.
    void Init(const Core::RegionData& region, QString title, QPainterPath territory,
              const std::vector<QRectF>& printed);
    const Core::RegionData& Region() const { return *_region; }

    bool contains(const QPointF& point) const override;

protected:
    void OnSelect(std::optional<Engine::Direction>) override { OnHighlighted.Raise(Region()); }
    void OnDeselect() override { OnUnhighlighted.Raise(Region()); }
    void OnClick() override { OnSelected.Raise(Region()); }

private:
    const Core::RegionData* _region = nullptr;
    QPainterPath _territory;
};
}
