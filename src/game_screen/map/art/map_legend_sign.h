#pragma once

#include "game_screen/map/art/map_picture.h"

#include <QVariantMap>

namespace Crovask::Gameplay
{
/// One entry's sign of the map's legend, drawn as the board draws it, for a legend that stands in the HUD and is read
/// at the HUD's size whatever the map's zoom.
class MapLegendSign : public MapPicture
{
    Q_OBJECT
    QML_ELEMENT
    /// The entry, from 0 in the legend's order.
    CROVASK_PROPERTY(int, entry)
    /// As the map view is given them.
    CROVASK_PROPERTY(QVariantMap, inks)
    Q_PROPERTY(QString captionKey READ CaptionKey NOTIFY entryChanged)

public:
    explicit MapLegendSign(QQuickItem* parent = nullptr);

    QString CaptionKey() const;
};
}
