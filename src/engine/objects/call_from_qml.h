#pragma once

#include <QObject>

#include <functional>

namespace Crovask::Engine
{
void InvokeFromQml(QObject& object, const std::function<void()>& call);

/// The build routes each class's meta-calls through this. An operation that QML invokes may then throw like any other,
/// and the tasks that it starts belong to its component.
template <typename Call>
void CallFromQml(QObject* object, QMetaObject::Call kind, Call call)
{
    if (kind == QMetaObject::InvokeMetaMethod)
        InvokeFromQml(*object, call);
    else
        call();
}
}
