#pragma once

#include <QQuickItem>
#include <QVariantMap>

#include <vector>

class QQmlComponent;

// Any item is a scene object. Switching one off hides it and disables every component on or below it.
namespace Crovask::Engine
{
void SetActive(QQuickItem* object, bool active);

/// The object's own flag, whatever its parents say.
bool IsActiveSelf(const QQuickItem* object);

/// Unlike `QQuickItem::isVisible`, this is already right inside the hooks that a change sets off.
bool IsActiveInHierarchy(const QQuickItem* object);

/// Takes the object away at the end of the frame: its tasks unwind, its components are told, and only then is it freed.
void Destroy(QQuickItem* object);

/// Its object name, else its QML id, else its type.
QString NameOf(const QObject& object);

/// True for `ancestor` itself too.
bool IsWithin(const QQuickItem* object, const QQuickItem* ancestor);

/// The rectangle that the object covers, in the design units of the stage.
QRectF StageRect(const QQuickItem& object);

/// The object and everything below it, parents first.
std::vector<QQuickItem*> Subtree(QQuickItem* object);

/// Every `T` (a class or a plain interface) on or below the object.
template <typename T>
std::vector<T*> FindAllBelow(QQuickItem* object)
{
    std::vector<T*> found;
    for (QQuickItem* item : Subtree(object))
        if (auto* match = dynamic_cast<T*>(item))
            found.push_back(match);
    return found;
}

template <typename T>
T* FindBelow(QQuickItem* object)
{
    const std::vector<T*> found = FindAllBelow<T>(object);
    return found.empty() ? nullptr : found.front();
}

/// The nearest `T` on or above the object.
template <typename T>
T* FindAbove(QQuickItem* object)
{
    for (; object; object = object->parentItem())
        if (auto* match = dynamic_cast<T*>(object))
            return match;
    return nullptr;
}

/// What `Instantiate` copies: a QML `Component`, or QML source such as "OKDialog {}" that may use every floor's types.
class Prefab
{
public:
    Prefab(QQmlComponent* component) : _component(component) {}
    Prefab(const QString& source);
    Prefab(const char* source) : Prefab(QString::fromUtf8(source)) {}

    QQuickItem& Instantiate(QQuickItem* parent, const QVariantMap& properties, const QMetaObject& expected) const;

private:
    QQmlComponent* _component;
};

/// Makes a copy of a prefab under `parent`, which owns it. Its components are created and enabled on return.
/// Throws when the QML does not load or its root is no `T`.
template <typename T = QQuickItem>
T& Instantiate(Prefab prefab, QQuickItem* parent, const QVariantMap& properties = {})
{
    return static_cast<T&>(prefab.Instantiate(parent, properties, T::staticMetaObject));
}
}
