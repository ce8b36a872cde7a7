#pragma once

#include "engine/selection/selectable.h"

#include <optional>
#include <string>
#include <vector>

namespace Crovask::Playtest
{
using Controls = std::vector<Engine::Selectable*>;

/// What can be seen on the stage at one moment. The next frame makes it stale.
class Sight
{
public:
    Sight();

    /// In the order of the scene.
    template <typename T>
    std::vector<T*> All() const
    {
        std::vector<T*> found;
        for (Engine::Component* component : _components)
            if (T* match = qobject_cast<T*>(component))
                found.push_back(match);
        return found;
    }

    /// The controls that are enabled and not shut out by a dialog. Something may still lie on top of them.
    Controls Available() const;
    /// The last of those that `IsCalled` so; null when there is none.
    Engine::Selectable* Find(const QString& name) const;

    QStringList Texts() const;

private:
    void Take(QQuickItem& item, double opacity);

    std::vector<Engine::Component*> _components;
    std::vector<const QQuickItem*> _texts;
};

/// Whether this is its object name, its QML id or the key of its text.
bool IsCalled(const QQuickItem& item, const QString& name);

/// Whether it is, or lies below, an item of that QML or C++ type.
bool IsPartOf(const QQuickItem& item, QLatin1String type);

/// Whether it has done fading in.
bool IsFullyShown(const QQuickItem& item);

/// Such as "YesNoDialog/yesButton".
std::string Describe(QQuickItem& item);

/// The name of the dialog that takes the input, or else of the scene.
QString NameOfForeground();

/// A point of the stage at which a pointer would meet the control and nothing on top of it.
std::optional<QPointF> UncoveredPoint(const Engine::Selectable& control);

/// A point of the stage at which a pointer would meet the map's own surface, and no place, piece or panel on it.
std::optional<QPointF> BareMapPoint();
}
