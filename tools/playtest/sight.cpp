/*
 * Gathers what can be seen on the stage and finds places to press. Building a `Sight` walks the
 * item tree once from the root and sorts components and texts into lists, which its queries then
 * filter; items added later are not in it. The free functions read the live tree instead, and
 * those that look for a point to press ask which item would take it.
 */
#include "playtest/sight.h"

#include "dialogs/framework/animated_dialog.h"
#include "engine/objects/scene_manager.h"
#include "engine/selection/modal_scope.h"
#include "engine/selection/selection.h"

#include <QtQuick/private/qquickitem_p.h>

namespace Crovask::Playtest
{
using namespace Engine;

namespace
{
// Below this an item counts as unseen, and within this of full opacity as fully shown.
constexpr double FaintestSeen = 0.05;

QString TypeOf(const QObject& object)
{
    // Drops the namespace and the ending that QML adds: `Gameplay::CardUI_QMLTYPE_12` becomes
    // `CardUI`.
    return QString::fromLatin1(object.metaObject()->className()).section("::", -1).section("_QML", 0, 0);
}

/// The item that Qt would offer a press at that point of the window first.
const QQuickItem* PointerTarget(const QQuickItem& item, QPointF point)
{
    // Only a clipping item rules out its children by its own bounds; others may have children that
    // stick out of them, so the search goes on below.
    if (!item.isVisible() || !item.isEnabled() || (item.clip() && !item.contains(item.mapFromScene(point))))
        return nullptr;

    const QList<QQuickItem*> children = QQuickItemPrivate::get(&item)->paintOrderChildItems();
    // Backwards through the paint order, so what is drawn on top is asked first, and the item
    // itself only after its children.
    for (auto child = children.crbegin(); child != children.crend(); ++child)
        if (const QQuickItem* target = PointerTarget(**child, point))
            return target;
    const bool takesPresses = item.acceptedMouseButtons().testFlag(Qt::LeftButton);
    return takesPresses && item.contains(item.mapFromScene(point)) ? &item : nullptr;
}
}

Sight::Sight()
{
    Take(Stage::Current().Root(), 1);
}

void Sight::Take(QQuickItem& item, double opacity)
{
    // Opacity multiplies down the tree: 0.2 inside 0.2 gives 0.04, which is too faint, and the
    // whole branch is dropped.
    opacity *= item.opacity();
    if (!item.isVisible() || opacity < FaintestSeen || item.scale() == 0)
        return;
    if (auto* component = qobject_cast<Component*>(&item))
        _components.push_back(component);
    else if (item.flags().testFlag(QQuickItem::ItemHasContents) && item.inherits("QQuickText"))
        _texts.push_back(&item);

    const QList<QQuickItem*> children = item.childItems();
    for (QQuickItem* child : children)
        Take(*child, opacity);
}

Controls Sight::Available() const
{
    Controls controls = All<Selectable>();
    std::erase_if(controls,
                  [](const Selectable* control) { return !control->interactable() || !control->IsAvailable(); });
    return controls;
}

Selectable* Sight::Find(const QString& name) const
{
    // Among controls of the same name, the last that `Available` lists wins; one that cannot be
    // used is never found.
    const Controls controls = Available();
    const auto match =
        std::find_if(controls.rbegin(), controls.rend(), [&](auto* item) { return IsCalled(*item, name); });
    return match == controls.rend() ? nullptr : *match;
}

QStringList Sight::Texts() const
{
    QStringList texts;
    for (const QQuickItem* item : _texts)
        if (const QString text = item->property("text").toString(); !text.isEmpty())
            texts.push_back(text);
    return texts;
}

bool IsCalled(const QQuickItem& item, const QString& name)
{
    return item.property("key").toString() == name || NameOf(item) == name;
}

bool IsPartOf(const QQuickItem& item, QLatin1String type)
{
    // Compares the exact type name of the item and of those above it, so a derived type does not
    // match its base.
    return TypeOf(item) == type || (item.parentItem() && IsPartOf(*item.parentItem(), type));
}

bool IsFullyShown(const QQuickItem& item)
{
    // Each item up to the root must pass by itself; unlike in `Take`, the opacities are not
    // multiplied.
    return item.opacity() > 1 - FaintestSeen && (!item.parentItem() || IsFullyShown(*item.parentItem()));
}

std::string Describe(QQuickItem& item)
{
    const QString key = item.property("key").toString();
    const auto* dialog = FindAbove<Gameplay::AnimatedDialog>(&item);
    return ((dialog ? TypeOf(*dialog) + "/" : "") + (key.isEmpty() ? NameOf(item) : key)).toStdString();
}

QString NameOfForeground()
{
    ModalScope* modal = Selection::Current().TopModal();
    // The parent's type leads, followed by what is left of the modal's own: a plain `ModalScope`
    // in a `CardInvokeDialog` gives `CardInvokeDialog`. Without such a modal, the scene loaded
    // last is named.
    if (modal && modal->parentItem())
        return TypeOf(*modal).remove("ModalScope").remove("DialogFrame").prepend(TypeOf(*modal->parentItem()));
    const std::vector<Scene*> scenes = Stage::Current().Scenes().Loaded();
    return scenes.empty() ? QString() : NameOf(*scenes.back());
}

std::optional<QPointF> UncoveredPoint(const Selectable& control)
{
    // As shares of its size, from the middle: a card in a fan shows only an edge.
    static constexpr QPointF Tries[]{{0, 0},        {-0.3, 0},    {0.3, 0},     {0, -0.3},  {0, 0.3},
                                     {-0.45, -0.3}, {0.45, -0.3}, {-0.45, 0.3}, {0.45, 0.3}};
    const QQuickItem& root = Stage::Current().Root();
    const QRectF area = StageRect(control);
    for (const QPointF share : Tries)
    {
        const QPointF point = area.center() + QPointF(share.x() * area.width(), share.y() * area.height());
        // The control itself must take the press; a child that takes it counts as a cover. For an
        // area of 100 by 60 at the origin, the share -0.45, -0.3 tries the point 5, 12.
        if (root.contains(point) && PointerTarget(root, root.mapToScene(point)) == &control)
            return point;
    }
    return std::nullopt;
}

std::optional<QPointF> BareMapPoint()
{
    // As shares of the stage's size, from the middle outwards.
    static constexpr QPointF Tries[]{{0.5, 0.5}, {0.35, 0.45}, {0.65, 0.45}, {0.5, 0.3}, {0.35, 0.65}, {0.65, 0.65}};
    const QQuickItem& root = Stage::Current().Root();
    for (const QPointF share : Tries)
    {
        const QPointF point(share.x() * root.width(), share.y() * root.height());
        const QQuickItem* target = PointerTarget(root, root.mapToScene(point));
        // Whatever takes the press must belong to the map without being a control, so a press here
        // selects nothing on it. At 1600 by 900 the first try is 800, 450 and the second 560, 405.
        if (target && !qobject_cast<const Selectable*>(target) && IsPartOf(*target, QLatin1String("PanZoomCamera")))
            return point;
    }
    return std::nullopt;
}
}
