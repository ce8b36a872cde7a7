/*
 * Checks that a map kept in slots reuses freed ones, walks its keys in slot order and throws on
 * missing or duplicate keys.
 */
#include "runtime/slot_map.h"

#include <gmock/gmock.h>

namespace Crovask::Tests
{
static_assert(std::ranges::forward_range<const SlotMap<int, int>>);

TEST(SlotMap, ANewEntryTakesTheSlotFreedLast)
{
    SlotMap<char, int> map;
    for (const char key : {'a', 'b', 'c', 'd'})
        map[key] = key;
    map.Remove('a');
    map.Remove('c');
    EXPECT_THAT(map.Keys(), testing::ElementsAre('b', 'd'));
    EXPECT_THROW(map.At('a'), std::out_of_range);
    EXPECT_THROW(map.Add('b', 0), std::invalid_argument);

    for (const char key : {'x', 'y', 'z'})
        map.Add(key, 0);
    // c was removed last, so x takes its slot, y takes a's, and z is appended.
    EXPECT_THAT(map.Keys(), testing::ElementsAre('y', 'b', 'x', 'd', 'z'));
    EXPECT_EQ(map.Size(), 5u);
    EXPECT_EQ(map.At('d'), 'd');
}
}
