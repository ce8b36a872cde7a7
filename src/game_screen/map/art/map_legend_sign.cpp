#include "game_screen/map/art/map_legend_sign.h"

#include "game_screen/map/art/engraver.h"

namespace Crovask::Gameplay
{
namespace
{
/// The room that a sign takes on the board, with a margin for its ink.
constexpr double SignRoom = Engraver::SampleLength + 8;
}

MapLegendSign::MapLegendSign(QQuickItem* parent) : MapPicture(parent)
{
    setProperty("resolution", 2);
    // The drawing may run on another thread, so it takes what it draws with it.
    const auto redraw = [this] {
        if (inks().isEmpty() || CaptionKey().isEmpty() || width() <= 0)
            return;
        Redraw(boundingRect(), [inks = AtlasInks(inks()), sign = static_cast<LegendSign>(entry()),
                                centre = boundingRect().center(), scale = width() / SignRoom](QPainter& painter) {
            painter.translate(centre);
            painter.scale(scale, scale);
            Engraver(painter, inks).Sign(sign, {});
        });
    };
    connect(this, &MapLegendSign::entryChanged, this, redraw);
    connect(this, &MapLegendSign::inksChanged, this, redraw);
    connect(this, &QQuickItem::widthChanged, this, redraw);
    connect(this, &QQuickItem::heightChanged, this, redraw);
}

QString MapLegendSign::CaptionKey() const
{
    return entry() >= 0 && entry() < static_cast<int>(LegendKeys.size())
               ? QString::fromLatin1(LegendKeys.at(static_cast<size_t>(entry())))
               : QString();
}
}
