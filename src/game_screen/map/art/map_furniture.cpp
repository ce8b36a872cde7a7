/*
 * Draws the cartouche and the compass rose as items of their own, with the Engraver that draws the
 * board's signs. A change of inks or width runs the item's redraw, which looks up the texts and
 * passes MapPicture a drawing scaled by Fitted. A change of width also sets the implicit height,
 * so the design keeps its proportions.
 */
#include "game_screen/map/art/map_furniture.h"

#include "engine/text.h"
#include "game_screen/map/art/engraver.h"
#include "state/localisation.h"

namespace Crovask::Gameplay
{
namespace
{
/// Fits `engrave`, made for `designed` in board units, to a picture `width` wide. The drawing may run on another
/// thread, so it takes what it draws with it.
Drawing Fitted(const QVariantMap& inks, const QRectF& designed, double width,
               std::function<void(const Engraver&)> engrave)
{
    return [inks = AtlasInks(inks), designed, scale = width / designed.width(),
            engrave = std::move(engrave)](QPainter& painter) {
        // One scale serves both directions: a cartouche 260 wide is drawn at 0.5. The shift
        // follows the scale, so it counts in board units and brings the design's top left corner
        // to the item's.
        painter.scale(scale, scale);
        painter.translate(-designed.topLeft());
        engrave(Engraver(painter, inks));
    };
}
}

MapCartouche::MapCartouche(QQuickItem* parent) : MapPicture(parent)
{
    setProperty("resolution", 2);
    const auto redraw = [this] {
        // The inks and the width may be set one after the other, so a redraw that comes too early
        // does nothing and a later change draws the picture. It also keeps a scale of zero out of
        // Fitted.
        if (!_texts || inks().isEmpty() || width() <= 0)
            return;
        std::array<QString, LegendKeys.size()> captions;
        for (size_t entry = 0; entry < LegendKeys.size(); ++entry)
            captions.at(entry) = Engine::ToQString(_texts->GetText(LegendKeys.at(entry)));
        const QString title = Engine::ToQString(_texts->GetText("map_title"));
        const QString subtitle = Engine::ToQString(_texts->GetText("map_subtitle"));
        const QRectF frame({}, Engraver::CartoucheSize);
        // The frame and the texts are captured by value, so the drawing does not reach back into
        // the item or the text service.
        Redraw(boundingRect(), Fitted(inks(), frame, width(), [=](const Engraver& engraver) {
                   engraver.Cartouche(frame, title, subtitle, captions);
               }));
    };
    connect(this, &MapCartouche::inksChanged, this, redraw);
    connect(this, &QQuickItem::widthChanged, this, redraw);
    connect(this, &QQuickItem::widthChanged, this, [this] {
        // A width of 390 gives a height of 240. Being only implicit, it yields to a height set on
        // the item.
        setImplicitHeight(width() * Engraver::CartoucheSize.height() / Engraver::CartoucheSize.width());
    });
}

MapCompassRose::MapCompassRose(QQuickItem* parent) : MapPicture(parent)
{
    setProperty("resolution", 2);
    const auto redraw = [this] {
        if (!_texts || inks().isEmpty() || width() <= 0)
            return;
        const QString north = Engine::ToQString(_texts->GetText("map_north"));
        // The rose is centred on the origin, and Fitted moves its area into the item.
        Redraw(boundingRect(), Fitted(inks(), Engraver::CompassRoseArea, width(),
                                      [=](const Engraver& engraver) { engraver.CompassRose({}, north); }));
    };
    connect(this, &MapCompassRose::inksChanged, this, redraw);
    connect(this, &QQuickItem::widthChanged, this, redraw);
    connect(this, &QQuickItem::widthChanged, this, [this] {
        setImplicitHeight(width() * Engraver::CompassRoseArea.height() / Engraver::CompassRoseArea.width());
    });
}
}
