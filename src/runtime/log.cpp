/*
 * Sends each line to the listeners whose lowest level is at or below its own, through one event
 * per lowest level, and `Format` builds the text only when one of them has a subscriber.
 */
#include "runtime/log.h"

#include "runtime/event.h"

#include <algorithm>
#include <array>
#include <span>

namespace Crovask::Log
{
namespace
{
using LineEvent = Event<Level, std::string_view>;

/// One event for each lowest level that a listener can ask for.
constinit std::array<LineEvent, 4> audiences;

std::span<LineEvent> AudiencesOf(Level level)
{
    // Levels count from 0: Warning is 2 and takes the first three events, the last being its own.
    return std::span(audiences).first(static_cast<std::size_t>(level) + 1);
}
}

Subscription Listen(Level lowest, Listener listener)
{
    return AudiencesOf(lowest).back().Subscribe(std::move(listener));
}

bool IsHeard(Level level)
{
    return std::ranges::any_of(AudiencesOf(level), &LineEvent::HasSubscribers);
}

void Write(Level level, std::string_view line)
{
    for (const LineEvent& audience : AudiencesOf(level))
        audience.Raise(level, line);
}

void Detail::Format(Level level, fmt::string_view format, fmt::format_args args)
{
    if (IsHeard(level))
        Write(level, fmt::vformat(format, args));
}
}
