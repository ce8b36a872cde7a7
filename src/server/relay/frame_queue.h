#pragma once

#include "server/relay/relay_peer.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace Crovask::Server::Relay
{
/// Frames waiting to be written, in order: a vector read from its front. A busy connection's queue empties and fills
/// again with nearly every frame its room sends and keeps its room meanwhile, while an idle connection's holds no more
/// than the few frames it has had, not the first block that a deque takes at once.
class FrameQueue
{
public:
    bool empty() const { return _head == _frames.size(); }
    std::size_t size() const { return _frames.size() - _head; }
    void push_back(Frame frame) { _frames.push_back(std::move(frame)); }
    void clear()
    {
        _frames.clear();
        _head = 0;
    }

    Frame PopFront()
    {
        Frame frame = std::move(_frames[_head++]);
        if (_head == _frames.size())
        {
            clear();
        }
        else if (_head >= 64 && _head * 2 >= _frames.size())
        {
            // A queue that never empties drops what it has written, now and then, rather than grow.
            _frames.erase(_frames.begin(), _frames.begin() + static_cast<std::ptrdiff_t>(_head));
            _head = 0;
        }
        return frame;
    }

private:
    std::vector<Frame> _frames;
    std::size_t _head = 0;
};
}
