#pragma once

#include <cstddef>
#include <cstdint>

namespace Crovask::Server::Backend
{
/// The memory that a thread's checks of device secrets hash in: one block of `Bytes`, taken and faulted in at the
/// thread's first check and kept until the thread ends, so that a check does not map, fault in and unmap a fresh one
/// as the library's own allocation does. Argon2 wipes the memory it hashed in before it hands it back, so the block
/// holds nothing of a secret between checks. Each thread has its own, and a check takes it whole, so no two checks
/// ever share it.
class CheckArena
{
public:
    /// As much as a device secret's hash needs.
    static constexpr std::size_t Bytes = 1024U * 1024;

    /// This thread's arena, made at the first call; none if its memory could not be had.
    static CheckArena* ForThisThread();

    CheckArena(const CheckArena&) = delete;
    CheckArena& operator=(const CheckArena&) = delete;
    ~CheckArena();

    /// The whole block for a check of `bytes`; none when that is more than it holds or a check has it already.
    std::uint8_t* Take(std::size_t bytes);
    /// Gives back the block that Take gave.
    void GiveBack(const std::uint8_t* memory);

    /// Whether every byte of the block is zero and nobody holds it: what a finished check must leave.
    bool Clean() const;
    /// How many checks have had the block.
    std::size_t Lent() const { return _lent; }

private:
    explicit CheckArena(std::uint8_t* memory) : _memory(memory) {}

    std::uint8_t* _memory;
    bool _taken = false;
    std::size_t _lent = 0;
};
}
