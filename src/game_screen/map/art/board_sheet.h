#pragma once

#include "engine/objects/component.h"
#include "engine/services.h"
#include "game_screen/map/art/map_picture.h"

#include <future>
#include <memory>

namespace Crovask::Gameplay
{
class Atlas;
class PictureCache;

/// Shows the atlas from two ready pictures, so that a moving camera costs no drawing. One is the whole sheet, a little
/// coarse. The other is what the window shows, pixel for pixel, and is painted on another thread whenever the camera
/// has come to rest. The whole sheet is kept in the picture cache, where there is one, for the next game on the board.
class BoardSheet : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_REQUIRED(Crovask::Gameplay::MapPicture*, whole)
    CROVASK_REQUIRED(Crovask::Gameplay::MapPicture*, detail)

public:
    void Show(std::shared_ptr<const Atlas> atlas);
    /// What it shows, once it shows anything.
    const std::shared_ptr<const Atlas>& Printed() const { return _atlas; }

    /// Waits for the sharp picture of the present view, as a screenshot should.
    void Sharpen();

protected:
    void OnDestroyed() override { _painting = {}; }

private:
    void LateUpdate(double deltaTime) override;
    QRectF ViewedArea() const;
    bool DetailSuits(const QRectF& view) const;
    void BeginDetail();
    void ShowDetail();

    std::shared_ptr<const Atlas> _atlas;
    QRectF _lastView;
    double _restTime = 0;

    /// The view for which the newest detail was begun, and the part of the sheet that it covers.
    QRectF _detailedView;
    QRectF _detailArea;
    std::future<QImage> _painting;
    double _shownDetailViewWidth = 0;
    Engine::Injected<PictureCache> _cache;
};
}
