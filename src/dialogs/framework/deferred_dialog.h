#pragma once

#include "engine/objects/property.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>

#include <functional>
#include <vector>

namespace Crovask::Gameplay
{
/// Holds the place of a dialog that is made only when it is first asked for, and kept from then on. A game screen has a
/// dozen dialogs, most of which a resumed game never opens; made at once, they would cost a tenth of the wait.
///
///     DeferredDialog { id: tradeDialog; TradeDialog {} }
///
/// The dialog is made beside this item, as its sibling and right after it, so that it stands where it was declared:
/// it fills the same parent, and among dialogs of the same depth it is drawn in the same order.
class DeferredDialog : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("DefaultProperty", "dialog")
    CROVASK_REQUIRED(QQmlComponent*, dialog)

public:
    explicit DeferredDialog(QQuickItem* parent = nullptr);

    /// The dialog, made now if it is not yet. Throws when it is no `T`.
    template <typename T>
    T& Get()
    {
        return static_cast<T&>(Made(T::staticMetaObject));
    }

    /// The dialog, or null while nobody has asked for it.
    template <typename T>
    T* IfMade() const
    {
        return qobject_cast<T*>(_made.data());
    }

    /// Readies the dialog as soon as it is made, or now if it already stands.
    void WhenMade(std::function<void(QQuickItem&)> prepare);

private:
    QQuickItem& Made(const QMetaObject& expected);

    QPointer<QQuickItem> _made;
    std::vector<std::function<void(QQuickItem&)>> _preparations;
};
}
