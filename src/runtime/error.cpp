/*
 * Turns a captured exception into text by rethrowing it and catching it by type.
 */
#include "runtime/error.h"

namespace Crovask
{
std::string MessageOf(const std::exception_ptr& failure)
{
    try
    {
        std::rethrow_exception(failure);
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    catch (...)
    {
        return "unknown failure";
    }
}
}
