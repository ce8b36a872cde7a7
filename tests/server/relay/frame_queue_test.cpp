#include "server/relay/frame_queue.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

// A connection's frames leave in the order they were queued, pings among them, however its queue empties and fills.
namespace Crovask::Server::Relay::Testing
{
namespace
{
/// Queues and writes frames in runs of these lengths, in turn, and checks each against a deque that does the same:
/// one frame at a time as a quiet room sends, bursts, and a queue that grows long enough to be compacted as it goes.
TEST(FrameQueue, GivesFramesBackInOrderThroughEveryMixOfQueuingAndWriting)
{
    struct Run
    {
        int Queued;
        int Written;
    };
    const Run runs[] = {{1, 1}, {1, 0}, {1, 2}, {3, 1}, {0, 2}, {5, 5}, {200, 10}, {1, 150}, {30, 70}, {2, 1}, {0, 1}};
    FrameQueue queue;
    std::deque<Frame> expected;
    int next = 0;
    for (int round = 0; round < 3; ++round)
    {
        for (const auto& [queued, written] : runs)
        {
            for (int index = 0; index < queued; ++index, ++next)
            {
                // Every seventh is a ping.
                Frame frame = next % 7 == 3 ? nullptr : std::make_shared<const std::string>(std::to_string(next));
                queue.push_back(frame);
                expected.push_back(std::move(frame));
            }
            for (int index = 0; index < written && !expected.empty(); ++index)
            {
                ASSERT_FALSE(queue.empty());
                const Frame frame = queue.PopFront();
                EXPECT_EQ(frame, expected.front()) << "frame " << (frame ? *frame : "(ping)");
                expected.pop_front();
            }
            ASSERT_EQ(queue.size(), expected.size());
            ASSERT_EQ(queue.empty(), expected.empty());
        }
    }
    queue.clear();
    EXPECT_TRUE(queue.empty());
    queue.push_back(nullptr);
    EXPECT_EQ(queue.size(), 1U);
    EXPECT_EQ(queue.PopFront(), nullptr);
    EXPECT_TRUE(queue.empty());
}
}
}
