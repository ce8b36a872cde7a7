/*
 * Provides the scene queries and the instantiation that components build on. Activity is read from
 * each item's own visibility flag up the parent chain, and `Destroy` only queues the object with
 * the stage's life cycle. `Prefab::Instantiate` builds a copy in steps, and holds back its hooks
 * until the copy is complete and owned.
 */
#include "engine/objects/objects.h"

#include "engine/objects/life_cycle.h"
#include "engine/stage.h"
#include "engine/text.h"
#include "runtime/error.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuick/private/qquickitem_p.h>

namespace Crovask::Engine
{
namespace
{
void CollectSubtree(QQuickItem* object, std::vector<QQuickItem*>& items)
{
    items.push_back(object);
    for (QQuickItem* child : object->childItems())
        CollectSubtree(child, items);
}
}

void SetActive(QQuickItem* object, bool active)
{
    Require(object != nullptr, "Cannot switch a missing object on or off");
    object->setVisible(active);
}

bool IsActiveSelf(const QQuickItem* object)
{
    // `isVisible()` gives the effective state, which depends on the parents; the item's own flag
    // is only in Qt's private data. A null object counts as inactive.
    return object && QQuickItemPrivate::get(object)->explicitVisible;
}

bool IsActiveInHierarchy(const QQuickItem* object)
{
    return IsActiveSelf(object) && (!object->parentItem() || IsActiveInHierarchy(object->parentItem()));
}

void Destroy(QQuickItem* object)
{
    if (object)
        Stage::Current().Objects().DestroyLater(*object);
}

QString NameOf(const QObject& object)
{
    if (!object.objectName().isEmpty())
        return object.objectName();
    if (const QQmlContext* context = qmlContext(&object))
        if (const QString id = context->nameForObject(&object); !id.isEmpty())
            return id;
    // "Crovask::Engine::Component" becomes "Component", and a generated "OKDialog_QMLTYPE_3"
    // becomes "OKDialog".
    return QString::fromLatin1(object.metaObject()->className()).section("::", -1).section("_QML", 0, 0);
}

bool IsWithin(const QQuickItem* object, const QQuickItem* ancestor)
{
    return object && ancestor && (object == ancestor || ancestor->isAncestorOf(object));
}

QRectF StageRect(const QQuickItem& object)
{
    // For a rotated object this is the bounding rectangle.
    return object.mapRectToItem(&Stage::Current().Root(), QRectF(QPointF(), object.size()));
}

std::vector<QQuickItem*> Subtree(QQuickItem* object)
{
    std::vector<QQuickItem*> items;
    if (object)
        CollectSubtree(object, items);
    return items;
}

Prefab::Prefab(const QString& source) : _component(&Stage::Current().Compile(source)) {}

QQuickItem& Prefab::Instantiate(QQuickItem* parent, const QVariantMap& properties, const QMetaObject& expected) const
{
    Require(_component && parent, "Cannot instantiate without a prefab and a parent");
    if (!_component->isReady())
        Fail("A prefab does not load: {}", _component->errorString());

    // No hook runs until the whole copy stands, so that components can rely on each other.
    const LifeCycle::Construction construction(Stage::Current().Objects());
    QQmlContext* context = _component->creationContext();
    // Declared after `construction`, so it is destroyed first: if a step below throws, the copy is
    // freed before the waiting components are looked at, and no hook runs on them.
    std::unique_ptr<QObject> object(_component->beginCreate(context ? context : Stage::Current().Qml().rootContext()));
    if (object == nullptr)
        Fail("A prefab does not load: {}", _component->errorString());

    auto* item = qobject_cast<QQuickItem*>(object.get());
    // Placed before completion, so that `componentComplete` finds the window of `parent` and
    // admits the components.
    if (item)
        item->setParentItem(parent);
    _component->setInitialProperties(object.get(), properties);
    // Required properties that are still unset are reported here, after the initial ones have been
    // applied.
    _component->completeCreate();
    if (_component->isError())
        Fail("A prefab does not load: {}", _component->errorString());
    // This check is what makes the `static_cast` in the `Instantiate` template valid.
    if (!item || !item->metaObject()->inherits(&expected))
        Fail("{} is no {}", NameOf(*object), expected.className());

    // Keeps the QML engine's garbage collector off the item; its `QObject` parent frees it
    // instead.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    object.release()->setParent(parent);
    return *item;
}
}
