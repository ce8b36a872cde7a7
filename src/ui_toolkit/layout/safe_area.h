#pragma once

#include "app/platform/application.h"
#include "engine/objects/component.h"

#include <QMargins>

namespace Crovask::UI
{
/// What a port to a device with notches or rounded corners offers as a service. Without one the whole window is safe.
class ISafeArea
{
public:
    virtual ~ISafeArea() = default;

    /// The window's pixels that may be covered, on each side.
    virtual QMarginsF Insets() const = 0;
};

/// Fills the part of its parent that nothing on the device covers. Put a screen's panels or its camera inside.
class RectTransformSafeAreaAdjuster : public Engine::Component
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SafeArea)

public:
    void AdjustRectWithSafeArea();

protected:
    void OnCreated() override;
    void OnEnabled() override;

private:
    void OnDeviceOrientationChanged(App::ScreenInfo::LayoutOrientation orientation);
    Task<> AdjustOnceTheAreaHasMoved();
    QMarginsF Insets() const { return _safeArea ? _safeArea->Insets() : QMarginsF(); }
    void Fit();

    Engine::Injected<ISafeArea> _safeArea;
    QMarginsF _cachedInsets;
    TaskScope _pendingAdjustment;
};
}
