#pragma once

#include "runtime/archive.h"

namespace Crovask::Core::AI
{
/// Describes a pointer that a record cannot do without: it may be neither left out nor null.
template <class Pointer>
void DescribeRequired(Archive& archive, std::string_view name, Pointer& pointer)
{
    archive.Required(name, pointer);
    if (!pointer)
        archive.Refuse(fmt::format("the member \"{}\" may not be null", name));
}

/// Describes a list that something will be chosen from.
template <class List>
void DescribeNonEmpty(Archive& archive, std::string_view name, List& list)
{
    archive.Required(name, list);
    if (list.empty())
        archive.Refuse(fmt::format("the list \"{}\" may not be empty", name));
}
}
