#include "game_screen/map/art/map_picture.h"

#include "engine/stage.h"
#include "game_screen/map/art/picture_cache.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QRawFont>
#include <QSGImageNode>
#include <QThreadPool>

#include <future>

namespace Crovask::Gameplay
{
namespace
{
/// Every graphics card takes a texture of this size.
constexpr QSize LargestPicture(4096, 4096);
constexpr double HaloWidth = 2.2;
/// Letters are shaped this much larger than they are shown, so that hinting does not disturb their spacing.
constexpr int ShapingScale = 8;

/// Stamps the shape all round itself, which is many times quicker than stroking its outline.
void DrawHalo(QPainter& painter, const QPainterPath& shape, const QColor& colour)
{
    constexpr int stamps = 10;
    const QRectF bounds = shape.boundingRect();
    const QImage stamp =
        Rasterise(bounds, painter.deviceTransform().mapRect(bounds).size().toSize(),
                  QImage::Format_ARGB32_Premultiplied, [&](QPainter& onStamp) { onStamp.fillPath(shape, colour); });
    for (int index = 0; index < stamps; ++index)
        painter.drawImage(bounds.translated(QLineF::fromPolar(HaloWidth * 0.8, 360.0 * index / stamps).p2()), stamp);
}

/// A kept picture's own part of its key, beside the drawing that its owner names.
QByteArray PlaceAndPen(const QRectF& area, const QColor& pen)
{
    QByteArray key;
    for (const double side : {area.x(), area.y(), area.width(), area.height()})
        key += '\n' + QByteArray::number(side, 'g', 17);
    return key + '\n' + pen.name(QColor::HexArgb).toUtf8();
}

/// Names everything that a name's picture is drawn from but its place and pen.
QByteArray LetteringKey(const QString& text, const QFont& font, const QColor& halo)
{
    // The font's own header table, which says when it was made, stands for the file that the system finds.
    return "lettering\n" + text.toUtf8() + '\n' + font.toString().toUtf8() + '\n' +
           QByteArray::number(font.letterSpacing(), 'g', 17) + '\n' + halo.name(QColor::HexArgb).toUtf8() + '\n' +
           QRawFont::fromFont(font).fontTable("head").toHex();
}

/// Anywhere else Qt hands each small fill over to its thread pool, and waits for it.
QImage PaintInPool(std::function<QImage()> paint)
{
    const auto painting = std::make_shared<std::packaged_task<QImage()>>(std::move(paint));
    std::future<QImage> image = painting->get_future();
    QThreadPool::globalInstance()->start([painting] { (*painting)(); });
    return image.get();
}
}

QImage Rasterise(const QRectF& area, QSize pixels, QImage::Format format, const Drawing& drawing)
{
    QImage image(pixels.expandedTo({1, 1}), format);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(image.width() / area.width(), image.height() / area.height());
    painter.translate(-area.topLeft());
    drawing(painter);
    painter.end();
    return image;
}

MapPicture::MapPicture(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    connect(this, &MapPicture::colourChanged, this, &MapPicture::Invalidate);
    connect(&Engine::Stage::Current().Root(), &QQuickItem::scaleChanged, this, &QQuickItem::polish);
}

void MapPicture::SetDrawing(const QRectF& area, Drawing drawing)
{
    setPosition(area.topLeft());
    setSize(area.size());
    Redraw(area, std::move(drawing));
}

void MapPicture::SetImage(const QRectF& area, QImage image)
{
    SetDrawing(area, {});
    _image = std::move(image);
    update();
}

void MapPicture::Redraw(const QRectF& area, Drawing drawing)
{
    _area = area;
    _drawing = std::move(drawing);
    _cache = nullptr;
    _cacheKey.clear();
    Invalidate();
}

void MapPicture::PaintAhead()
{
    if (!_drawing || _area.isEmpty())
        return;
    _aheadPixels = PixelsFor(WindowScale());
    _ahead = std::async(std::launch::async, Painting(_aheadPixels));
}

void MapPicture::KeepIn(const PictureCache& cache, QByteArray key)
{
    _cache = &cache;
    _cacheKey = std::move(key);
}

void MapPicture::Invalidate()
{
    _paintedForScale = 0;
    _isStale = false;
    _ahead = {};
    polish();
}

double MapPicture::WindowScale() const
{
    return Engine::Stage::Current().Scale() * window()->effectiveDevicePixelRatio();
}

void MapPicture::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemVisibleHasChanged)
        polish();
}

void MapPicture::updatePolish()
{
    // A window that is being dragged larger does not repaint everything at each step.
    const double scale = WindowScale();
    if (!isVisible() || !_drawing || _area.isEmpty() || std::abs(_paintedForScale / scale - 1) < 0.15)
        return;
    _paintedForScale = scale;
    _isStale = true;
    update();
}

QSize MapPicture::PixelsFor(double scale) const
{
    QSize pixels = (_area.size() * resolution() * scale).toSize();
    if (pixels.boundedTo(LargestPicture) != pixels)
        pixels.scale(LargestPicture, Qt::KeepAspectRatio);
    return pixels;
}

QImage::Format MapPicture::Format() const
{
    return solid() ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
}

Drawing MapPicture::WithPen() const
{
    return [colour = colour(), drawing = _drawing](QPainter& painter) {
        painter.setPen(colour);
        drawing(painter);
    };
}

std::function<QImage()> MapPicture::Painting(QSize pixels) const
{
    const QByteArray key = _cacheKey.isEmpty() ? QByteArray() : _cacheKey + PlaceAndPen(_area, colour());
    return [area = _area, pixels, format = Format(), drawing = WithPen(), cache = _cache, key] {
        if (cache != nullptr)
            if (std::optional<QImage> kept = cache->Find(key, pixels, format))
                return *std::move(kept);
        QImage picture = Rasterise(area, pixels, format, drawing);
        if (cache != nullptr)
            cache->Keep(key, picture);
        return picture;
    };
}

QImage MapPicture::Paint()
{
    const QSize pixels = PixelsFor(_paintedForScale);
    if (_ahead.valid() && _aheadPixels == pixels)
        return _ahead.get();
    _ahead = {};
    return PaintInPool(Painting(pixels));
}

QSGNode* MapPicture::updatePaintNode(QSGNode* previous, UpdatePaintNodeData*)
{
    // Left until now, so that a window that nobody looks at paints nothing.
    if (std::exchange(_isStale, false))
        _image = Paint();

    std::unique_ptr<QSGImageNode> node(static_cast<QSGImageNode*>(previous));
    if (std::exchange(_shownImage, _image.cacheKey()) != _image.cacheKey())
        node.reset();
    if (!node && !_image.isNull())
    {
        node.reset(window()->createImageNode());
        node->setTexture(window()->createTextureFromImage(_image));
        node->setOwnsTexture(true);
        node->setSourceRect(_image.rect());
        node->setFiltering(QSGTexture::Linear);
        node->setRect(boundingRect());
    }
    return node.release();
}

MapLettering::MapLettering(QQuickItem* parent) : MapPicture(parent)
{
    setProperty("resolution", 1.8);
    for (const auto changed :
         {&MapLettering::textChanged, &MapLettering::fontChanged, &MapLettering::haloColourChanged})
        connect(this, changed, this, &MapLettering::Typeset);
}

void MapLettering::componentComplete()
{
    MapPicture::componentComplete();
    if (_unshaped)
        Typeset();
}

void MapLettering::itemChange(ItemChange change, const ItemChangeData& data)
{
    MapPicture::itemChange(change, data);
    if (change == ItemVisibleHasChanged && data.boolValue && _unshaped)
        Typeset();
}

void MapLettering::Typeset()
{
    // Until its bindings have all been set, whether it is seen is not yet known.
    _unshaped = !isComponentComplete() || (shapedWhenSeen() && !isVisible());
    if (_unshaped || text().isEmpty() || _font->pixelSize() <= 0)
        return;
    QFont large = font();
    large.setPixelSize(large.pixelSize() * ShapingScale);
    large.setLetterSpacing(QFont::AbsoluteSpacing, large.letterSpacing() * ShapingScale);
    QPainterPath letters;
    letters.addText({}, large, text());
    letters = QTransform::fromScale(1.0 / ShapingScale, 1.0 / ShapingScale).map(letters);
    letters.setFillRule(Qt::WindingFill);

    const double size = _font->pixelSize();
    const QRectF line(letters.boundingRect().left(), -size * 0.73, letters.boundingRect().width(), size * 0.95);
    const QRectF area = line.adjusted(-HaloWidth, -HaloWidth, HaloWidth, HaloWidth);
    setSize(area.size());
    Redraw(area, [letters, halo = haloColour()](QPainter& painter) {
        if (halo.alpha() > 0)
            DrawHalo(painter, letters, halo);
        // A second impression keeps the hairlines from fading when the picture is shrunk.
        for (int impression = 0; impression < 2; ++impression)
            painter.fillPath(letters, painter.pen().color());
    });
    if (_cache)
        KeepIn(*_cache, LetteringKey(text(), font(), haloColour()));
}
}
