/*
 * Wraps a field of a `QObject` so that assigning to it emits the owner's change signal. The other
 * assignments all end in the one that takes a `T`, which stores and notifies only on a real
 * change. Pointers are held in a `QPointer` and checked when followed.
 */
#pragma once

#include "engine/objects/property_macros.h"
#include "engine/text.h"

#include <QObject>
#include <QPointer>
#include <QQmlListProperty>
#include <QtQml/qqmlregistration.h>

#include <type_traits>

namespace Crovask::Engine
{
[[noreturn]] void FailUnsetReference(const QObject& owner);

/// The field behind `CROVASK_PROPERTY`: a value that tells QML when it changes. A pointer empties itself when its
/// object goes, and following an empty one throws.
template <typename T>
class Property
{
public:
    template <typename Owner>
    Property(Owner* owner, void (Owner::*changed)(), T initial = {})
        : _owner(owner), _changed(static_cast<void (QObject::*)()>(changed)), _value(std::move(initial))
    {}

    Property(const Property&) = delete;

    // Copies the value only; each property keeps its own owner and signal.
    Property& operator=(const Property& other) { return *this = static_cast<T>(other); }

    Property& operator=(T value)
    {
        // Assigning an equal value emits nothing, which also stops two properties that update each
        // other from looping.
        if (!(_value == value))
        {
            // Stored before the signal, so listeners read the new value.
            _value = std::move(value);
            (_owner->*_changed)();
        }
        return *this;
    }

    Property& operator=(std::string_view text)
        requires std::is_same_v<T, QString>
    {
        return *this = ToQString(text);
    }

    Property& operator=(const char* text)
        requires std::is_same_v<T, QString>
    {
        return *this = ToQString(text);
    }

    // Reading an empty pointer this way gives null; only `->` and `*` throw.
    operator T() const { return _value; }

    auto* operator->() const
    {
        if constexpr (std::is_pointer_v<T>)
        {
            if (!_value)
                FailUnsetReference(*_owner);
            return _value.data();
        }
        else
        {
            return &_value;
        }
    }

    auto& operator*() const { return *operator->(); }

private:
    QObject* _owner;
    void (QObject::*_changed)();
    std::conditional_t<std::is_pointer_v<T>, QPointer<std::remove_pointer_t<T>>, T> _value;
};
}
