#pragma once

#include "engine/services.h"
#include "game_screen/map/art/map_picture.h"

#include <QVariantMap>

namespace Crovask
{
class ILocalisationService;
}

namespace Crovask::Gameplay
{
/// The map's title and legend in their frame, drawn as the board draws its signs, scaled to the item's width, which
/// sets its height. It stands over the map at the HUD's size, so that it is in sight at every zoom and pan.
class MapCartouche : public MapPicture
{
    Q_OBJECT
    QML_ELEMENT
    /// As the map view is given them.
    CROVASK_PROPERTY(QVariantMap, inks)

public:
    explicit MapCartouche(QQuickItem* parent = nullptr);

private:
    Engine::Injected<ILocalisationService> _texts;
};

/// The compass rose, with its north, scaled in the same way; as the cartouche, it stands over the map.
class MapCompassRose : public MapPicture
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_PROPERTY(QVariantMap, inks)

public:
    explicit MapCompassRose(QQuickItem* parent = nullptr);

private:
    Engine::Injected<ILocalisationService> _texts;
};
}
