#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace Crovask
{
template <class Signature, std::size_t Bytes>
class InlineFunction;

/// A callable held by value in `Bytes` of its own, never on the heap: a `std::function` for the many small lambdas that
/// are made far more often than they are called. A callable that does not fit, or whose move may throw, does not
/// compile. Calling an empty one throws `std::bad_function_call`, as a `std::function` does.
template <class Result, class... Args, std::size_t Bytes>
class InlineFunction<Result(Args...), Bytes>
{
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {} // NOLINT(google-explicit-constructor): empty, as a `std::function` would be

    template <class Callable, class Held = std::decay_t<Callable>>
        requires(!std::is_same_v<Held, InlineFunction> && std::is_invocable_r_v<Result, Held&, Args...>)
    // Not explicit: it takes the place of a `std::function` that was written with a lambda.
    InlineFunction(Callable&& callable) // NOLINT(google-explicit-constructor,bugprone-forwarding-reference-overload)
    {
        static_assert(sizeof(Held) <= Bytes, "the callable does not fit: capture less, or by reference");
        static_assert(alignof(Held) <= alignof(std::max_align_t), "the callable asks for more alignment than is kept");
        static_assert(std::is_nothrow_move_constructible_v<Held>, "the callable must move without throwing");
        static_assert(std::is_copy_constructible_v<Held>, "the callable must be copyable");
        // A null pointer to a function or member makes an empty one, as it makes an empty `std::function`.
        if constexpr (std::is_pointer_v<Held> || std::is_member_pointer_v<Held>)
        {
            if (callable == nullptr)
                return;
        }
        ::new (static_cast<void*>(_storage)) Held(std::forward<Callable>(callable));
        _call = [](void* held, Args&&... args) -> Result {
            return std::invoke(*static_cast<Held*>(held), std::forward<Args>(args)...);
        };
        // A callable that is only bytes, such as a lambda that captures references, is copied as bytes.
        if constexpr (!std::is_trivially_copyable_v<Held>)
            _handle = &Handle<Held>;
    }

    InlineFunction(const InlineFunction& other) { CopyFrom(other); }
    InlineFunction(InlineFunction&& other) noexcept { MoveFrom(other); }

    InlineFunction& operator=(const InlineFunction& other)
    {
        if (this != &other)
        {
            InlineFunction copy(other);
            Reset();
            MoveFrom(copy);
        }
        return *this;
    }

    InlineFunction& operator=(InlineFunction&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }

    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return _call != nullptr; }

    Result operator()(Args... args) const
    {
        if (!_call)
            throw std::bad_function_call();
        return _call(_storage, std::forward<Args>(args)...);
    }

private:
    enum class Operation
    {
        Copy,
        Move,
        Destroy
    };

    void CopyFrom(const InlineFunction& other)
    {
        if (other._handle)
            other._handle(Operation::Copy, _storage, other._storage);
        else
            std::memcpy(_storage, other._storage, Bytes);
        _call = other._call;
        _handle = other._handle;
    }

    /// Leaves `other` holding a moved-from callable, which it still destroys.
    void MoveFrom(InlineFunction& other) noexcept
    {
        if (other._handle)
            other._handle(Operation::Move, _storage, other._storage);
        else
            std::memcpy(_storage, other._storage, Bytes);
        _call = other._call;
        _handle = other._handle;
    }

    void Reset() noexcept
    {
        if (_handle)
            _handle(Operation::Destroy, _storage, nullptr);
        _call = nullptr;
        _handle = nullptr;
    }

    template <class Held>
    static void Handle(Operation operation, std::byte* self, std::byte* other)
    {
        switch (operation)
        {
        case Operation::Copy:
            ::new (static_cast<void*>(self)) Held(*std::launder(reinterpret_cast<const Held*>(other)));
            break;
        case Operation::Move:
            ::new (static_cast<void*>(self)) Held(std::move(*std::launder(reinterpret_cast<Held*>(other))));
            break;
        case Operation::Destroy: std::launder(reinterpret_cast<Held*>(self))->~Held(); break;
        }
    }

    // Mutable as the storage of a `std::function` is: a call may change what the callable holds.
    alignas(std::max_align_t) mutable std::byte _storage[Bytes];
    Result (*_call)(void*, Args&&...) = nullptr;
    void (*_handle)(Operation, std::byte*, std::byte*) = nullptr;
};
}
