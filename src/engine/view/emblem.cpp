/*
 * Paints emblems in one colour from SVG files, for items in the scene and for image requests
 * alike. Both go through DrawEmblem, which shares one cache between threads under a mutex. For an
 * item, a change of name, colour, size, visibility or magnification asks for a polish; the polish
 * picks the picture, and updatePaintNode then turns it into a texture. The pictures' cache keys
 * tell whether a new texture is needed.
 */
#include "engine/view/emblem.h"

#include "engine/resources.h"
#include "engine/stage.h"

#include <QCache>
#include <QFile>
#include <QLineF>
#include <QMutex>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace Crovask::Engine
{
namespace
{
constexpr int LargestPicture = 2048;
constexpr int PictureForRichText = 64;
// In bytes of pixels: a picture of 2048 by 2048 at 4 bytes each takes 16 MiB, so three of the
// largest fill the cache.
constexpr qsizetype CacheBytes = 48 << 20;

QImage Rasterise(const QString& name, int pixels, const QColor& color)
{
    const QString path = QStringLiteral("%1/emblems/%2.svg").arg(ResourceRoot(), name);
    if (!QFile::exists(path))
    {
        qWarning("There is no emblem named \"%s\"", qUtf8Printable(name));
        return {};
    }
    QImage picture(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QSvgRenderer(path).render(&painter);
    // SourceIn keeps the alpha already painted and replaces the colour, so only the shape of the
    // SVG counts.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(picture.rect(), color);
    return picture;
}
}

QImage DrawEmblem(const QString& name, int pixels, const QColor& color)
{
    // Image providers may be called from Qt's loader thread.
    static QMutex mutex;
    static QCache<QString, QImage> cache(CacheBytes);
    QMutexLocker lock(&mutex);

    const QString key = QStringLiteral("%1/%2/%3").arg(name).arg(pixels).arg(color.rgba());
    // The copy is made under the lock, since an insert by another thread could evict the cached
    // object.
    if (const QImage* known = cache.object(key))
        return *known;

    // Painting may wait for Qt's thread pool, whose thread may be waiting here.
    lock.unlock();
    QImage picture = Rasterise(name, pixels, color);
    lock.relock();
    // A null picture is not kept, so a missing name is looked up, and warned of, at each request.
    if (!picture.isNull())
        cache.insert(key, new QImage(picture), picture.sizeInBytes());
    return picture;
}

Emblem::Emblem(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    setImplicitSize(48, 48);
    connect(this, &Emblem::nameChanged, this, &QQuickItem::polish);
    connect(this, &Emblem::colorChanged, this, &QQuickItem::polish);
    connect(&Stage::Current(), &Stage::magnificationChanged, this, &QQuickItem::polish);
}

void Emblem::geometryChange(const QRectF& now, const QRectF& before)
{
    QQuickItem::geometryChange(now, before);
    if (now.size() != before.size())
    {
        // A new size may need another picture, and even the same one needs a new rectangle; a mere
        // move needs neither.
        polish();
        update();
    }
}

void Emblem::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    // updatePolish skips hidden items, so what changed meanwhile is caught up with here.
    if (change == ItemVisibleHasChanged)
        polish();
}

int Emblem::WantedPixels() const
{
    // Something that is only now growing to its size must not stay coarse.
    const double magnification = QLineF(mapToScene({0, 0}), mapToScene({0, 1})).length();
    const double onScreen = std::min(width(), height()) * std::max(magnification, Stage::Current().Scale()) *
                            window()->effectiveDevicePixelRatio();

    // Four sizes to the octave, so that a zoom seldom redraws.
    const double stepped = std::exp2(std::ceil(std::log2(std::max(onScreen, 1.0)) * 4) / 4);
    // For 100 pixels on screen, log2 is 6.64, which steps up to 6.75, and 2 to that power is
    // 107.6, so 108 are painted.
    return std::min(static_cast<int>(std::ceil(stepped)), LargestPicture);
}

void Emblem::updatePolish()
{
    if (!isVisible())
        return;
    _picture = name().isEmpty() ? QImage() : DrawEmblem(name(), WantedPixels(), color());
    if (_picture.cacheKey() != _shownPicture)
        update();
}

QSGNode* Emblem::updatePaintNode(QSGNode* previous, UpdatePaintNodeData*)
{
    // Takes ownership of the old node, so that replacing it or returning null deletes it.
    std::unique_ptr<QSGImageNode> node(static_cast<QSGImageNode*>(previous));
    if (std::exchange(_shownPicture, _picture.cacheKey()) != _picture.cacheKey())
        node.reset();
    if (_picture.isNull())
        return nullptr;

    if (!node)
    {
        node.reset(window()->createImageNode());
        node->setTexture(window()->createTextureFromImage(_picture));
        node->setOwnsTexture(true);
        node->setSourceRect(_picture.rect());
        node->setFiltering(QSGTexture::Linear);
    }
    const double side = std::min(width(), height());
    node->setRect((width() - side) / 2, (height() - side) / 2, side, side);
    return node.release();
}

QImage EmblemProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    // Only the height asked for counts, as emblems are square.
    const int pixels = requestedSize.height() > 0 ? requestedSize.height() : PictureForRichText;
    QImage picture =
        DrawEmblem(id.section('/', 0, 0), std::min(pixels, LargestPicture), QColor('#' + id.section('/', 1, 1)));
    if (size)
        *size = picture.size();
    return picture;
}
}
