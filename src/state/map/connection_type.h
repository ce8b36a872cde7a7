#pragma once

#include <cstdint>
#include <initializer_list>

namespace Crovask::Core
{
enum class ConnectionType : std::uint8_t
{
    Road = 1,
    RailWhite,
    RailYellow,
    Sea,
};

/// A set of connection types that costs nothing to pass around.
class ConnectionTypes
{
public:
    constexpr ConnectionTypes() = default;

    constexpr ConnectionTypes(std::initializer_list<ConnectionType> types)
    {
        for (const ConnectionType type : types)
            _bits |= Bit(type);
    }

    static constexpr ConnectionTypes All()
    {
        return {ConnectionType::Road, ConnectionType::RailWhite, ConnectionType::RailYellow, ConnectionType::Sea};
    }

    /// The lines open to a traveller of this type: a yellow ticket is good on the white lines too.
    static constexpr ConnectionTypes TravelledBy(ConnectionType type)
    {
        return type == ConnectionType::RailYellow ? ConnectionTypes{type, ConnectionType::RailWhite}
                                                  : ConnectionTypes{type};
    }

    constexpr bool Contains(ConnectionType type) const { return (_bits & Bit(type)) != 0; }

private:
    static constexpr unsigned Bit(ConnectionType type)
    {
        return type <= ConnectionType::Sea ? 1U << static_cast<unsigned>(type) : 0U;
    }

    unsigned _bits = 0;
};
}
