#include "game_screen/map/art/map_picture.h"

#include "engine/stage.h"
#include "game_screen/map/art/picture_cache.h"
#include "runtime/scope_exit.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QRawFont>
#include <QSGImageNode>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <future>
#include <mutex>
#include <vector>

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

/// A large picture is painted by several threads, in bands; a small one would only wait for them.
QImage PaintPicture(const QRectF& area, QSize pixels, QImage::Format format, const Drawing& drawing)
{
    constexpr int MostThreads = 8;
    constexpr qint64 PixelsWorthSharing = 1 << 20;
    if (qint64(pixels.width()) * pixels.height() < PixelsWorthSharing)
        return Rasterise(area, pixels, format, drawing);
    return RasteriseInBands(area, pixels, format, drawing, std::clamp(QThread::idealThreadCount() - 1, 1, MostThreads));
}

/// The pictures polished for a frame that have yet to be painted for it.
struct Waiting
{
    std::mutex Lock;
    std::vector<MapPicture*> Pictures;
};

Waiting& WaitingToBePainted()
{
    static Waiting waiting;
    return waiting;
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

/// Widens Qt's pool by that many threads, or narrows it again by as many.
void WidenPool(int by)
{
    static std::mutex widening;
    const std::scoped_lock holding(widening);
    QThreadPool& pool = *QThreadPool::globalInstance();
    pool.setMaxThreadCount(pool.maxThreadCount() + by);
}

/// Paints on a thread of Qt's pool: anywhere else Qt hands each small fill over to the pool, and waits for it. The pool
/// is widened by a thread for each picture that is painting, up to a number, so that the pictures that a frame shows
/// for the first time, such as the map's names, are painted side by side.
std::future<QImage> PaintInPool(std::function<QImage()> paint)
{
    static const int mostThreads = std::clamp(QThread::idealThreadCount() - 1, 1, 8);
    static std::mutex counting;
    static int painting = 0;
    {
        const std::scoped_lock holding(counting);
        if (++painting <= mostThreads)
            WidenPool(1);
    }
    const auto painted = [] {
        const std::scoped_lock holding(counting);
        if (painting-- <= mostThreads)
            WidenPool(-1);
    };
    const auto task = std::make_shared<std::packaged_task<QImage()>>([paint = std::move(paint), painted] {
        const ScopeExit ended(painted);
        return paint();
    });
    std::future<QImage> image = task->get_future();
    QThreadPool::globalInstance()->start([task] { (*task)(); });
    return image;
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

QImage RasteriseInBands(const QRectF& area, QSize pixels, QImage::Format format, const Drawing& drawing, int threads)
{
    // The same bands for any number of threads, so that the picture is too; more of them than threads, since some rows
    // cost far more than others, and a thread that is done takes the next.
    constexpr int MostBands = 12;
    constexpr int FewestRowsInABand = 32;
    // The painter's edges round what it cuts off there by a level now and then: each band is painted with rows to
    // spare on either side, which it does not keep, so that no kept row lies at a band's edge.
    constexpr int SpareRows = 2;

    QImage image(pixels.expandedTo({1, 1}), format);
    const int bands = std::clamp(image.height() / FewestRowsInABand, 1, MostBands);
    uchar* const bits = image.bits();
    std::atomic<int> nextBand = 0;
    const auto paintBands = [&] {
        for (int band = nextBand++; band < bands; band = nextBand++)
        {
            const int top = image.height() * band / bands;
            const int rows = image.height() * (band + 1) / bands - top;
            QImage painted(image.width(), rows + 2 * SpareRows, format);
            painted.fill(Qt::transparent);
            QPainter painter(&painted);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            // The painter's viewport stays the whole image's, so that a drawing that leaves out what lies outside
            // its view leaves out what it would leave out of the whole.
            painter.setViewport(0, SpareRows - top, image.width(), image.height());
            painter.setWindow(image.rect());
            painter.scale(image.width() / area.width(), image.height() / area.height());
            painter.translate(-area.topLeft());
            try
            {
                drawing(painter);
            }
            catch (...)
            {
                // The picture is lost: the bands not yet begun are not painted.
                nextBand = bands;
                throw;
            }
            painter.end();
            std::memcpy(bits + top * image.bytesPerLine(), painted.constScanLine(SpareRows),
                        rows * image.bytesPerLine());
        }
    };
    // Each band is painted on a thread of Qt's pool, where Qt paints its fills itself rather than handing them over to
    // the pool and waiting for them: the pool is kept to a thread, which may be this one, waiting for the bands. The
    // pool is widened by the bands' threads while they paint.
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int painters = std::min(std::max(threads, 1), bands);
    WidenPool(painters);
    std::vector<std::future<void>> painted;
    // However this is left, no band is still painting into the image, and the pool is as it was.
    const ScopeExit finished([&] {
        nextBand = bands;
        for (const std::future<void>& band : painted)
            if (band.valid())
                band.wait();
        WidenPool(-painters);
    });
    for (int painter = 0; painter < painters; ++painter)
    {
        const auto painting = std::make_shared<std::packaged_task<void()>>(paintBands);
        painted.push_back(painting->get_future());
        pool.start([painting] { (*painting)(); });
    }
    for (std::future<void>& band : painted)
        band.get();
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

MapPicture::~MapPicture()
{
    StopWaiting();
    ForgetAhead();
}

void MapPicture::PaintAhead()
{
    if (!_drawing || _area.isEmpty())
        return;
    ForgetAhead();
    _aheadPixels = PixelsFor(WindowScale());
    _ahead = std::async(std::launch::async, Painting(_aheadPixels));
}

void MapPicture::StopWaiting()
{
    Waiting& waiting = WaitingToBePainted();
    const std::scoped_lock holding(waiting.Lock);
    std::erase(waiting.Pictures, this);
}

void MapPicture::BeginPainting()
{
    const QSize pixels = PixelsFor(_paintedForScale);
    if (_ahead.valid() && _aheadPixels == pixels)
        return;
    ForgetAhead();
    _aheadPixels = pixels;
    _ahead = PaintInPool(Painting(pixels));
}

void MapPicture::ForgetAhead()
{
    // The painting reads the cache, which need outlive only this.
    if (_ahead.valid())
        _ahead.wait();
    _ahead = {};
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
    StopWaiting();
    ForgetAhead();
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
    Waiting& waiting = WaitingToBePainted();
    const std::scoped_lock holding(waiting.Lock);
    if (std::ranges::find(waiting.Pictures, this) == waiting.Pictures.end())
        waiting.Pictures.push_back(this);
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
        QImage picture = PaintPicture(area, pixels, format, drawing);
        if (cache != nullptr)
            cache->Keep(key, picture);
        return picture;
    };
}

QImage MapPicture::Paint()
{
    // Every picture that the frame paints afresh was polished before any is painted for it: each of this window's
    // begins now, and they are painted side by side.
    std::vector<MapPicture*> frame;
    {
        Waiting& waiting = WaitingToBePainted();
        const std::scoped_lock holding(waiting.Lock);
        const auto others = std::ranges::partition(
            waiting.Pictures, [this](const MapPicture* picture) { return picture->window() != window(); });
        frame.assign(others.begin(), others.end());
        waiting.Pictures.erase(others.begin(), others.end());
    }
    for (MapPicture* picture : frame)
        picture->BeginPainting();
    BeginPainting();
    return _ahead.get();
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
