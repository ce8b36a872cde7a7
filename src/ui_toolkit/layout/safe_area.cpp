/*
 * Keeps an item fitted to the uncovered part of its parent. The insets are cached, and Fit works
 * from the cache, so a resize of the parent refits without asking the service. The cache is
 * renewed on creation, on request, and after a rotation once the reported insets differ.
 */
#include "ui_toolkit/layout/safe_area.h"

#include "app/services/application_lifecycle_service.h"
#include "engine/stage.h"

namespace Crovask::UI
{
void RectTransformSafeAreaAdjuster::AdjustRectWithSafeArea()
{
    Log::Info("Adjusting rect for safe area");
    // Must come before Fit, which reads only the cached value.
    _cachedInsets = Insets();
    Fit();
}

void RectTransformSafeAreaAdjuster::OnCreated()
{
    connect(parentItem(), &QQuickItem::widthChanged, this, &RectTransformSafeAreaAdjuster::Fit);
    connect(parentItem(), &QQuickItem::heightChanged, this, &RectTransformSafeAreaAdjuster::Fit);
    AdjustRectWithSafeArea();
}

void RectTransformSafeAreaAdjuster::OnEnabled()
{
    _whileEnabled += App::ApplicationLifecycleService::OnDeviceOrientationChanged.Subscribe(
        this, &RectTransformSafeAreaAdjuster::OnDeviceOrientationChanged);
}

void RectTransformSafeAreaAdjuster::OnDeviceOrientationChanged(App::ScreenInfo::LayoutOrientation orientation)
{
    // A newer rotation ends the wait of the one before, so at most one task polls.
    _pendingAdjustment.Cancel();
    // Only a change to the horizontal layout starts a wait.
    if (orientation == App::ScreenInfo::LayoutOrientation::Horizontal)
        _pendingAdjustment.Run([this] { return AdjustOnceTheAreaHasMoved(); }).Forget();
}

Task<> RectTransformSafeAreaAdjuster::AdjustOnceTheAreaHasMoved()
{
    // The platform reports the new area some time after the rotation.
    while (Insets() == _cachedInsets)
        co_await Delay(Seconds(0.1));
    // Reached only when the insets have changed; as long as they stay equal the task keeps asking
    // until it is cancelled.
    Log::Info("Updating rect transform with new screen safe area post orientation change");
    AdjustRectWithSafeArea();
}

void RectTransformSafeAreaAdjuster::Fit()
{
    if (!parentItem())
        return;
    // Insets are in window pixels and the parent is in stage units. An inset of 60 pixels at a
    // scale of 2 takes 30 units off that side.
    const QRectF safe = parentItem()->boundingRect().marginsRemoved(_cachedInsets / Engine::Stage::Current().Scale());
    setPosition(safe.topLeft());
    setSize(safe.size());
}
}
