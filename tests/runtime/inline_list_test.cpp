/*
 * Checks that a list with a fixed capacity behaves like std::vector until it is full. The same
 * values and edits go to both containers and the results are compared, in memory and as JSON. Past
 * the capacity, edits throw length_error and reading throws DataError.
 */
#include "runtime/inline_list.h"
#include "runtime/json_text.h"

#include <gmock/gmock.h>

#include <functional>
#include <vector>

namespace Crovask::Tests
{
namespace
{
using testing::HasSubstr;
using testing::ThrowsMessage;

using Short = InlineList<int, 5>;

// The list type is a parameter so that both containers are saved under the same member name and
// their texts can be compared directly.
template <class List>
struct Holder
{
    void Describe(Archive& archive) { archive.Member("Values", Values); }

    List Values;
};

TEST(InlineList, IsSavedAsAVectorIsAndReadsWhatAVectorWrote)
{
    // The lengths are 0, 1 and 5, from empty to exactly full.
    for (const std::vector<int>& values : {std::vector<int>{}, {3}, {4, -1, 0, 2, 1}})
    {
        const std::string vectorText = WriteJson(Holder<std::vector<int>>{values});
        EXPECT_EQ(WriteJson(Holder<Short>{values}), vectorText);
        EXPECT_EQ(ReadJson<Holder<Short>>(vectorText).Values, Short(values));
    }
    // Six elements are one more than the list holds, so reading must refuse them and not cut the
    // list short.
    EXPECT_THAT([] { ReadJson<Holder<Short>>(WriteJson(Holder<std::vector<int>>{{0, 1, 2, 3, 4, 0}})); },
                ThrowsMessage<DataError>(HasSubstr("expected at most 5 elements, found 6")));
}

TEST(InlineList, EditsAsAVectorDoes)
{
    const std::vector<std::pair<const char*, std::function<void(Short&, std::vector<int>&)>>> edits = {
        {"insert at the front",
         [](auto& list, auto& vector) {
             // Four elements become five, which just fits.
             list.insert(list.begin(), 9);
             vector.insert(vector.begin(), 9);
         }},
        {"insert at the end",
         [](auto& list, auto& vector) {
             list.insert(list.end(), 9);
             vector.insert(vector.end(), 9);
         }},
        {"erase the middle",
         [](auto& list, auto& vector) {
             // Removes positions 1 and 2, so 1, 2, 1, 3 becomes 1, 3.
             list.erase(list.begin() + 1, list.begin() + 3);
             vector.erase(vector.begin() + 1, vector.begin() + 3);
         }},
        {"erase every equal", [](auto& list, auto& vector) { EXPECT_EQ(erase(list, 1), std::erase(vector, 1)); }},
        {"shrink",
         [](auto& list, auto& vector) {
             list.resize(2);
             vector.resize(2);
         }},
        {"shrink and grow",
         [](auto& list, auto& vector) {
             list.resize(1);
             // Growing again must give zeros as the vector does, so the result is 1, 0, 0, 0 and
             // the old 2, 1, 3 may not reappear.
             list.resize(4);
             vector.resize(1);
             vector.resize(4);
         }},
    };
    for (const auto& [name, edit] : edits)
    {
        // Both containers are built anew for each edit, so no edit depends on the one before.
        std::vector<int> vector = {1, 2, 1, 3};
        Short list(vector);
        edit(list, vector);
        EXPECT_EQ(list, Short(vector)) << name;
        EXPECT_EQ(std::vector<int>(list.begin(), list.end()), vector) << name;
    }
}

TEST(InlineList, RefusesToGrowPastItsCapacity)
{
    Short list = {1, 2, 3, 4, 5};
    EXPECT_THROW(list.push_back(6), std::length_error);
    EXPECT_THROW(list.insert(list.begin(), 0), std::length_error);
    EXPECT_THROW(list.resize(6), std::length_error);
    EXPECT_THROW(Short({1, 2, 3, 4, 5, 6}), std::length_error);
    // The refused calls must leave the list as it was; an insert that shifted elements before
    // checking for room would fail here.
    EXPECT_EQ(list, Short({1, 2, 3, 4, 5}));
}
}
}
