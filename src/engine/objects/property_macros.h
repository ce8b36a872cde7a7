#pragma once

// These go right after Q_OBJECT. The meta-object compiler reads this file too, so it includes nothing: a class
// includes "engine/objects/property.h".

/// A value that QML may set or bind to, with an optional default. It declares the getter `name()`, the signal
/// `nameChanged()` and the private field `_name`; assigning to the field updates the screen.
#define CROVASK_PROPERTY(Type, name, ...)                                                                              \
    Q_PROPERTY(Type name READ name WRITE Write_##name NOTIFY name##Changed)                                            \
    CROVASK_PROPERTY_MEMBERS(Type, name, __VA_ARGS__)

/// The same, for something that QML must set: a scene that leaves it out does not load.
#define CROVASK_REQUIRED(Type, name)                                                                                   \
    Q_PROPERTY(Type name READ name WRITE Write_##name NOTIFY name##Changed REQUIRED)                                   \
    CROVASK_PROPERTY_MEMBERS(Type, name, )

/// A list of objects that QML fills (`name: [first, second]`), kept in the private field `QList<Type*> _name`.
#define CROVASK_LIST(Type, name)                                                                                       \
    Q_PROPERTY(QQmlListProperty<Type> name READ List_##name)                                                           \
private:                                                                                                               \
    QQmlListProperty<Type> List_##name()                                                                               \
    {                                                                                                                  \
        return {this, &_##name};                                                                                       \
    }                                                                                                                  \
    QList<Type*> _##name;

#ifdef Q_MOC_RUN
#define CROVASK_PROPERTY_MEMBERS(Type, name, ...)                                                                      \
public:                                                                                                                \
    Q_SIGNAL void name##Changed();                                                                                     \
                                                                                                                       \
private:
#else
#define CROVASK_PROPERTY_MEMBERS(Type, name, ...)                                                                      \
public:                                                                                                                \
    void name##Changed();                                                                                              \
    Type name() const                                                                                                  \
    {                                                                                                                  \
        return _##name;                                                                                                \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    void Write_##name(Type value)                                                                                      \
    {                                                                                                                  \
        _##name = std::move(value);                                                                                    \
    }                                                                                                                  \
    ::Crovask::Engine::Property<Type> _##name{                                                                         \
        this, &std::remove_pointer_t<decltype(this)>::name##Changed __VA_OPT__(, ) __VA_ARGS__};
#endif
