#pragma once

#include "game_screen/map/art/map_picture.h"

namespace Crovask::Gameplay
{
/// A counter that lies on the board: an emblem on an enamel disc of `colour`, with a rim and a shadow.
class MapRoundel : public MapPicture
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_PROPERTY(QString, emblem)
    CROVASK_PROPERTY(QColor, rim, Qt::white)

public:
    explicit MapRoundel(QQuickItem* parent = nullptr);

private:
    void Draw(QPainter& painter) const;
};
}
