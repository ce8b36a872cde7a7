/*
 * Compares the name with those of the actions 0 to 14; the match is exact, so case counts.
 */
#include "engine/input/input_action.h"

#include "runtime/enum.h"

namespace Crovask::Engine
{
std::optional<InputAction> FindInputAction(std::string_view name)
{
    for (int id = 0; id < InputActionCount; ++id)
        if (const auto action = static_cast<InputAction>(id); EnumName(action) == name)
            return action;
    return std::nullopt;
}
}
