#pragma once

#include "engine/objects/property.h"
#include "engine/services.h"

#include <QFont>
#include <QImage>
#include <QQuickItem>

#include <functional>
#include <future>

namespace Crovask::Gameplay
{
class PictureCache;

/// It may be called on any thread.
using Drawing = std::function<void(QPainter&)>;

/// Paints what lies within `area` into a new image.
QImage Rasterise(const QRectF& area, QSize pixels, QImage::Format format, const Drawing& drawing);

/// The same, for a large drawing, painted a band of rows at a time by up to `threads` threads, each band drawn whole
/// but kept to its own rows. The image is the same for any number of threads, and within a level of `Rasterise`'s.
QImage RasteriseInBands(const QRectF& area, QSize pixels, QImage::Format format, const Drawing& drawing, int threads);

/// Something on the map that is painted once, when it is first seen, and from then on only moved and scaled. That is
/// all that a renderer without a graphics card can do sixty times a second.
class MapPicture : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    /// Pixels to each of its own units, in a window of the design size.
    CROVASK_PROPERTY(double, resolution, 1)
    /// The painter's pen when the drawing begins.
    CROVASK_PROPERTY(QColor, colour, Qt::black)
    /// The drawing covers all of it, so nothing under it need be painted.
    CROVASK_PROPERTY(bool, solid)

public:
    explicit MapPicture(QQuickItem* parent = nullptr);
    ~MapPicture() override;

    /// It takes up `area` of its parent, in whose units the drawing works.
    void SetDrawing(const QRectF& area, Drawing drawing);
    void SetImage(const QRectF& area, QImage image);

    /// Begins painting, on another thread, what a frame at the window's present scale will show, so that the first
    /// frame after a large drawing is given need not wait for all of it. A frame at another scale paints afresh.
    void PaintAhead();

    /// Until the drawing changes, what it paints is kept in `cache` under `key`, and read back from there when it is
    /// kept already. The key must name everything the drawing depends on. The cache must outlive it.
    void KeepIn(const PictureCache& cache, QByteArray key);

protected:
    /// The same, but it keeps the place and the size that it has.
    void Redraw(const QRectF& area, Drawing drawing);

    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* previous, UpdatePaintNodeData*) override;

private:
    void Invalidate();
    /// Waits for what is being painted ahead, and drops it.
    void ForgetAhead();
    /// Is no longer painted with the other pictures of the next frame.
    void StopWaiting();
    /// Begins painting what the next frame shows, unless that is being painted already.
    void BeginPainting();
    double WindowScale() const;
    QSize PixelsFor(double scale) const;
    QImage::Format Format() const;
    Drawing WithPen() const;
    /// Reads the picture from the cache, or paints it and keeps it. It may run on any thread.
    std::function<QImage()> Painting(QSize pixels) const;
    QImage Paint();

    QRectF _area;
    Drawing _drawing;
    QImage _image;
    qint64 _shownImage = 0;
    double _paintedForScale = 0;
    /// `_image` has yet to be painted for that scale.
    bool _isStale = false;
    /// What is being painted ahead of the frame that shows it, and its size.
    std::future<QImage> _ahead;
    QSize _aheadPixels;
    const PictureCache* _cache = nullptr;
    QByteArray _cacheKey;
};

/// A name on the map, kept clear of the lines under it by a halo. Its picture is kept in the picture cache, where there
/// is one.
class MapLettering : public MapPicture
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_PROPERTY(QString, text)
    CROVASK_PROPERTY(QFont, font)
    CROVASK_PROPERTY(QColor, haloColour, Qt::transparent)
    /// Its letters are shaped only once it is seen. For a name whose size nobody asks for while it is hidden, such as
    /// one that comes up on hovering: shaping is most of what a map's names cost as the board is made.
    CROVASK_PROPERTY(bool, shapedWhenSeen)

public:
    explicit MapLettering(QQuickItem* parent = nullptr);

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    void Typeset();

    /// The letters have changed since they were last shaped.
    bool _unshaped = false;
    /// Where there is one, the names are kept from one run to the next.
    Engine::Injected<PictureCache> _cache;
};
}
