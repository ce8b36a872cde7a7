#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

/// Makes a scoped enumeration a set of flags. Use it at the scope of the namespace that holds the enumeration.
#define CROVASK_FLAGS(E)                                                                                               \
    [[maybe_unused]] constexpr bool IsFlagSet(E)                                                                       \
    {                                                                                                                  \
        return true;                                                                                                   \
    }                                                                                                                  \
    [[maybe_unused]] constexpr E operator|(E a, E b)                                                                   \
    {                                                                                                                  \
        return static_cast<E>(::Crovask::ToNumber(a) | ::Crovask::ToNumber(b));                                        \
    }                                                                                                                  \
    [[maybe_unused]] constexpr E operator&(E a, E b)                                                                   \
    {                                                                                                                  \
        return static_cast<E>(::Crovask::ToNumber(a) & ::Crovask::ToNumber(b));                                        \
    }                                                                                                                  \
    [[maybe_unused]] constexpr E operator~(E a)                                                                        \
    {                                                                                                                  \
        return static_cast<E>(~::Crovask::ToNumber(a));                                                                \
    }                                                                                                                  \
    [[maybe_unused]] constexpr E& operator|=(E& a, E b)                                                                \
    {                                                                                                                  \
        return a = a | b;                                                                                              \
    }                                                                                                                  \
    [[maybe_unused]] constexpr E& operator&=(E& a, E b)                                                                \
    {                                                                                                                  \
        return a = a & b;                                                                                              \
    }                                                                                                                  \
    static_assert(std::is_enum_v<E>)

namespace Crovask
{
template <class E>
concept Enumeration = std::is_enum_v<E>;

template <class E>
concept FlagSet = Enumeration<E> && requires(E value) { IsFlagSet(value); };

template <Enumeration E>
constexpr std::underlying_type_t<E> ToNumber(E value)
{
    return static_cast<std::underlying_type_t<E>>(value);
}

/// True when every one of `flags` is in `set`, and so always for no flags.
template <FlagSet E>
constexpr bool HasFlags(E set, E flags)
{
    return (set & flags) == flags;
}

struct Enumerator
{
    std::int64_t Value = 0;
    std::string_view Name;
};

namespace Detail
{
/// The compiler spells a template argument by its enumerator's name when it has one, and as a cast when it has none.
template <auto Value>
constexpr std::string_view SpellingOf()
{
    std::string_view signature = __PRETTY_FUNCTION__;
    signature.remove_suffix(1);
    const std::string_view word = signature.substr(signature.find_last_of(":) ") + 1);
    return word[0] == '-' || (word[0] >= '0' && word[0] <= '9') ? std::string_view() : word;
}

/// The values that are searched for names: -1 to 64, then the higher powers of two.
inline constexpr std::size_t ProbeCount = 90;
constexpr std::int64_t Probe(std::size_t index)
{
    return index <= 65 ? static_cast<std::int64_t>(index) - 1 : std::int64_t{64} << (index - 65);
}

template <class E, std::size_t... Index>
constexpr auto FindEnumerators(std::index_sequence<Index...>)
{
    const std::array spellings{SpellingOf<static_cast<E>(Probe(Index))>()...};
    std::pair<std::array<Enumerator, ProbeCount>, std::size_t> found{};
    for (std::size_t index = 0; index < ProbeCount; ++index)
    {
        const bool fits = static_cast<std::underlying_type_t<E>>(Probe(index)) == Probe(index);
        if (fits && !spellings[index].empty())
            found.first[found.second++] = {Probe(index), spellings[index]};
    }
    return found;
}
}

/// The enumerators of a scoped enumeration in rising order. Only -1 to 64 and the powers of two are found.
template <Enumeration E>
std::span<const Enumerator> EnumeratorsOf()
{
    static constexpr auto found = Detail::FindEnumerators<E>(std::make_index_sequence<Detail::ProbeCount>());
    return {found.first.data(), found.second};
}

/// The enumerator's name as it is spelt in the code; empty for a value that has none.
template <Enumeration E>
std::string_view EnumName(E value)
{
    for (const Enumerator& enumerator : EnumeratorsOf<E>())
    {
        if (enumerator.Value == static_cast<std::int64_t>(value))
            return enumerator.Name;
    }
    return {};
}
}
