#pragma once

#include "engine/objects/property.h"

#include <QColor>
#include <QImage>
#include <QQuickImageProvider>
#include <QQuickItem>

namespace Crovask::Engine
{
/// A square picture of an emblem in one colour; null, with a warning, when the build has no emblem of that name.
QImage DrawEmblem(const QString& name, int pixels, const QColor& color);

/// A silhouette from game-icons.net, such as "garlic", as large as fits the item and sharp at any scale of the window.
/// The build bundles each emblem whose name stands in quotes in a screen's sources or in the assets.
class Emblem : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    /// Empty draws nothing.
    CROVASK_PROPERTY(QString, name)
    CROVASK_PROPERTY(QColor, color, Qt::black)

public:
    explicit Emblem(QQuickItem* parent = nullptr);

protected:
    void geometryChange(const QRectF& now, const QRectF& before) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* previous, UpdatePaintNodeData*) override;

private:
    int WantedPixels() const;

    QImage _picture;
    qint64 _shownPicture = 0;
};

/// Serves "image://emblem/<name>/<colour without #>" to rich text and particles.
class EmblemProvider : public QQuickImageProvider
{
public:
    EmblemProvider() : QQuickImageProvider(Image) {}

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};
}
