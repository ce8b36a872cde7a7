#pragma once

#include "game_screen/map/art/atlas_inks.h"
#include "game_screen/map/art/geography.h"
#include "state/localisation.h"

#include <memory>
#include <optional>

class QPainter;

namespace Crovask::Gameplay
{
/// What adorns the board and has no part in the rules.
struct Scenery
{
    struct Ornament
    {
        std::string Emblem;
        Core::BoardPoint Position;

        void Describe(Archive& archive);
    };

    Core::BoardPoint Compass;
    Core::BoardPoint Cartouche;
    /// Waters too narrow to stop a region of themselves.
    std::vector<Core::BoardPoint> Straits;
    std::vector<Ornament> Ornaments;
    /// The spine of each range.
    std::vector<std::vector<Core::BoardPoint>> Mountains;

    void Describe(Archive& archive);
};

/// The printed page: everything on the board that never changes. It is drawn in board units at any scale, and from any
/// thread. The map must outlive it.
class Atlas
{
public:
    /// `boardFiles` is a digest of the files that the map, the geography and the scenery were read from, if they were.
    Atlas(const Core::MapData& map, std::shared_ptr<const Geography> geography, Scenery scenery, AtlasInks inks,
          const ILocalisationService& texts, QByteArray boardFiles = {});

    const Geography& Shapes() const { return *_geography; }
    /// Names everything that the sheet is drawn from, or is empty where the board's files are not known.
    QByteArray Edition() const;
    void Draw(QPainter& painter) const;

    /// The signs that no label should cover.
    std::vector<QRectF> Signs() const;

private:
    struct Peak
    {
        QPointF Foot;
        double Height;
    };

    void RaiseMountains();
    std::optional<QPointF> PortBadge(const Core::LocationData& location) const;
    QRectF CartoucheArea() const;

    void DrawWater(QPainter& painter) const;
    void DrawLand(QPainter& painter) const;
    void DrawRegion(QPainter& painter, const Rings& territory, const QColor& tint) const;
    void DrawGraticule(QPainter& painter) const;
    void DrawScenery(QPainter& painter) const;
    void DrawCartouche(QPainter& painter) const;
    void DrawNetwork(QPainter& painter) const;
    void DrawBorder(QPainter& painter) const;

    const Core::MapData& _map;
    /// Shared with the atlases of other games on the same map.
    std::shared_ptr<const Geography> _geography;
    Scenery _scenery;
    AtlasInks _inks;
    std::map<std::string, QString> _texts;
    QByteArray _boardFiles;
    std::vector<Peak> _peaks;
    QImage _shallows;
    /// The stains of the paper and the fall of the lamplight, as one coarse veil.
    QImage _age;
};
}
