#include "game_screen/map/art/board_sheet.h"

#include "engine/stage.h"
#include "game_screen/map/art/atlas.h"
#include "game_screen/map/art/picture_cache.h"

#include <QQuickWindow>

namespace Crovask::Gameplay
{
namespace
{
constexpr double RestBeforeDetail = 0.05;
/// Window pixels on each side, so that a short pan stays sharp.
constexpr int DetailMargin = 96;
/// Shrunk further than this, the detail would shimmer.
constexpr double MostDetailShrinks = 1.7;
constexpr double MostCoarseDetailGrows = 1.05;
}

void BoardSheet::Show(std::shared_ptr<const Atlas> atlas)
{
    _atlas = std::move(atlas);
    _whole->SetDrawing(_atlas->Shapes().Sheet, [atlas = _atlas](QPainter& painter) { atlas->Draw(painter); });
    if (_cache)
        _whole->KeepIn(*_cache, _atlas->Edition());
    // The sheet takes longer to paint than the rest of a game's set-up after this, which it can share the time of.
    if (window()->isVisible())
        _whole->PaintAhead();
}

void BoardSheet::Sharpen()
{
    BeginDetail();
    if (_painting.valid())
        ShowDetail();
}

void BoardSheet::LateUpdate(double deltaTime)
{
    if (!_atlas)
        return;
    const QRectF view = ViewedArea();
    _restTime = std::exchange(_lastView, view) == view ? _restTime + deltaTime : 0;

    if (_painting.valid() && _painting.wait_for(Seconds(0)) == std::future_status::ready)
        ShowDetail();
    if (!_painting.valid() && view != _detailedView && _restTime >= RestBeforeDetail && window()->isVisible())
        BeginDetail();
    _detail->setVisible(DetailSuits(view));
}

/// A detail that was painted from far off is coarser than the whole sheet, and only good at its own size.
bool BoardSheet::DetailSuits(const QRectF& view) const
{
    const double magnification = _shownDetailViewWidth / view.width();
    const bool isCoarser = Engine::Stage::Current().Root().width() < _whole->resolution() * _shownDetailViewWidth;
    return magnification > 1 / MostDetailShrinks && !(isCoarser && magnification > MostCoarseDetailGrows);
}

QRectF BoardSheet::ViewedArea() const
{
    return mapRectFromScene(QRectF({}, window()->size()));
}

void BoardSheet::BeginDetail()
{
    _detailedView = ViewedArea();
    const QRect wanted = QRect({}, window()->size()).adjusted(-DetailMargin, -DetailMargin, DetailMargin, DetailMargin);
    const QRect onScreen = wanted & mapRectToScene(_atlas->Shapes().Sheet).toRect().adjusted(1, 1, -1, -1);
    if (onScreen.isEmpty())
        return;
    _detailArea = mapRectFromScene(onScreen);
    _painting =
        std::async(std::launch::async, Rasterise, _detailArea, onScreen.size() * window()->effectiveDevicePixelRatio(),
                   QImage::Format_RGB32, [atlas = _atlas](QPainter& painter) { atlas->Draw(painter); });
}

void BoardSheet::ShowDetail()
{
    _detail->SetImage(_detailArea, _painting.get());
    _detail->setVisible(true);
    _shownDetailViewWidth = _detailedView.width();
}
}
