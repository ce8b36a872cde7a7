/*
 * Names the owner in the error, outside the template, so `property.h` needs no `objects.h`.
 */
#include "engine/objects/property.h"

#include "engine/objects/objects.h"
#include "runtime/error.h"

namespace Crovask::Engine
{
void FailUnsetReference(const QObject& owner)
{
    Fail("{} uses a reference that is not set", NameOf(owner));
}
}
