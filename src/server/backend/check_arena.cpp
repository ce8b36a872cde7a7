#include "server/backend/check_arena.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace Crovask::Server::Backend
{
namespace
{
/// Argon2 reads and writes its memory in blocks of 1 KiB; a page's alignment keeps each block on one page.
constexpr std::size_t Alignment = 4096;
}

CheckArena* CheckArena::ForThisThread()
{
    thread_local const std::unique_ptr<CheckArena> arena = []() -> std::unique_ptr<CheckArena> {
        auto* memory = static_cast<std::uint8_t*>(std::aligned_alloc(Alignment, Bytes));
        if (memory == nullptr)
            return nullptr;
        // Faulted in now, once, rather than a page at a time by the first check.
        std::memset(memory, 0, Bytes);
        std::unique_ptr<CheckArena> made(new (std::nothrow) CheckArena(memory));
        if (made == nullptr)
            std::free(memory);
        return made;
    }();
    return arena.get();
}

CheckArena::~CheckArena()
{
    std::free(_memory);
}

std::uint8_t* CheckArena::Take(std::size_t bytes)
{
    if (_taken || bytes > Bytes)
        return nullptr;
    _taken = true;
    ++_lent;
    return _memory;
}

void CheckArena::GiveBack(const std::uint8_t* memory)
{
    if (memory == _memory)
        _taken = false;
}

bool CheckArena::Clean() const
{
    return !_taken && std::all_of(_memory, _memory + Bytes, [](std::uint8_t byte) { return byte == 0; });
}
}
