/*
 * Checks that merging properties keeps the order of known keys, appends new ones and respects an
 * optional size limit.
 */
#include "protocol/relay/relay_properties.h"

#include <gtest/gtest.h>

namespace Crovask::Protocol::Relay
{
TEST(RelayProperties, AChangeReplacesAKeyWhereItStandsAndANewKeyJoinsTheEndWhileThereIsRoom)
{
    Properties held{{"started", 0}, {"resets", 2}};
    MergeProperties(held, {{"resets", 3}, {"spectatorcount", 1}, {"started", 1}});
    EXPECT_EQ(held, (Properties{{"started", 1}, {"resets", 3}, {"spectatorcount", 1}}));
    EXPECT_EQ(FindProperty(held, "resets"), 3);
    EXPECT_EQ(FindProperty(held, "Ready"), std::nullopt);

    // Three keys are held and started is one of them, so only Ready adds to the count, which makes
    // 4 without changing the set.
    EXPECT_EQ(MergedSize(held, {{"started", 0}, {"Ready", 1}}), 4U);
    MergeProperties(held, {{"started", 0}, {"Ready", 1}}, 3);
    EXPECT_EQ(held, (Properties{{"started", 0}, {"resets", 3}, {"spectatorcount", 1}}))
        << "a full set still takes new values of its keys, and no new key";
}
}
