#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Crovask::Sim
{
/// The command line makes no sense.
class UsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// A command line that is used up as it is read, so that whatever is left over can be refused.
class Arguments
{
public:
    explicit Arguments(std::vector<std::string> words) : _words(std::move(words)) {}

    bool TakeFlag(std::string_view name);
    /// The word after the option.
    std::optional<std::string> TakeText(std::string_view name);
    std::optional<int> TakeNumber(std::string_view name, int lowest, int highest);
    /// The first word, unless it is an option. Take a command's options before its operands.
    std::optional<std::string> TakeOperand();
    void RequireNoneLeft() const;

private:
    std::vector<std::string> _words;
};
}
