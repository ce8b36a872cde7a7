#pragma once

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace Crovask::Engine
{
/// The application's single instances, by the types under which they are asked for. The composition root (or a test)
/// fills it before the screens that need them are made. What it owns is destroyed in reverse order of making.
class Services
{
public:
    Services() = default;
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;
    ~Services() { Clear(); }

    /// The services of the stage.
    static Services& Current();

    /// Makes a `T` and offers it as itself and as each of the `Contracts`.
    template <typename T, typename... Contracts, typename... Arguments>
    T& Make(Arguments&&... arguments)
    {
        return Adopt<T, Contracts...>(std::make_unique<T>(std::forward<Arguments>(arguments)...));
    }

    template <typename T, typename... Contracts>
    T& Adopt(std::unique_ptr<T> service)
    {
        T& instance = *service;
        _owned.push_back({std::shared_ptr<T>(std::move(service)), {typeid(T*), typeid(Contracts*)...}});
        Provide<T>(instance);
        (Provide<Contracts>(instance), ...);
        return instance;
    }

    /// Offers something that is owned elsewhere and outlives its users, in place of any earlier offer.
    template <typename Contract>
    void Provide(std::type_identity_t<Contract>& service)
    {
        _offers[typeid(Contract*)] = &service;
    }

    template <typename Contract>
    Contract* Find() const
    {
        return static_cast<Contract*>(Find(typeid(Contract*)));
    }

    /// Throws when nothing is offered as `Contract`.
    template <typename Contract>
    Contract& Get() const
    {
        return *static_cast<Contract*>(Get(typeid(Contract*)));
    }

    void Clear();

private:
    struct Owned
    {
        std::shared_ptr<void> Instance;
        std::vector<std::type_index> Contracts;
    };

    void* Find(std::type_index contract) const;
    void* Get(std::type_index contract) const;

    std::map<std::type_index, void*> _offers;
    std::vector<Owned> _owned;
};

/// A member through which a component reaches a service: `Injected<IPlayerPrefs> _prefs;`. The type may be
/// forward-declared. It is false while there is no such service, and using it then throws.
template <typename Contract>
struct Injected
{
    Contract& operator*() const { return Services::Current().Get<Contract>(); }
    Contract* operator->() const { return &**this; }
    explicit operator bool() const { return Services::Current().Find<Contract>() != nullptr; }
};
}
