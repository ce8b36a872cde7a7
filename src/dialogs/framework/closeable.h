#pragma once

namespace Crovask::Gameplay
{
/// A dialog that whoever made it can close without knowing its kind.
class ICloseable
{
public:
    virtual ~ICloseable() = default;

    virtual void Close() = 0;
};
}
