#pragma once

namespace Crovask
{
/// One callable of several lambdas, for `std::visit`: each alternative goes to the lambda that takes it. Give none that
/// takes everything (`auto`), so that an alternative with no lambda of its own does not compile.
template <class... Handlers>
struct Overloaded : Handlers...
{
    using Handlers::operator()...;
};
}
