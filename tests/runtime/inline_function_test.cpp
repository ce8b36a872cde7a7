/*
 * Checks a callable wrapper that is given a fixed size and can hold lambdas, function pointers and
 * member functions. The tests cover calling, emptiness, copying and moving, and the lifetime of
 * what is held. State belongs to the wrapper that holds it: a copy goes its own way, while a move
 * takes the state along.
 */
#include "runtime/inline_function.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Crovask::Tests
{
namespace
{
using Counter = InlineFunction<int(int), 32>;

/// Counts the copies of itself that are alive, so that a copy destroyed twice or never shows.
struct Tally
{
    explicit Tally(int& alive) : Alive(&alive) { ++*Alive; }
    Tally(const Tally& other) noexcept : Alive(other.Alive) { ++*Alive; }
    // A move counts up as well, because the object moved from stays alive until its own destructor
    // counts down.
    Tally(Tally&& other) noexcept : Alive(other.Alive) { ++*Alive; }
    Tally& operator=(const Tally&) = delete;
    Tally& operator=(Tally&&) = delete;
    ~Tally() { --*Alive; }

    int* Alive;
};

TEST(InlineFunction, CallsWhatItHoldsWithItsArgumentsAndKeepsItsState)
{
    int base = 10;
    // The lambda refers to base and does not copy it, so the later 20 is what it adds to.
    const Counter addsReference = [&base](int step) { return base + step; };
    base = 20;
    EXPECT_EQ(addsReference(1), 21);

    // The wrapper is const, yet the state inside still changes: 0 + 2 gives 2, then 2 + 3 gives 5.
    const Counter counts = [calls = 0](int step) mutable { return calls += step; };
    EXPECT_EQ(counts(2), 2);
    EXPECT_EQ(counts(3), 5);

    struct Greeter
    {
        std::string Greet(const std::string& name) const { return Greeting + name; }
        std::string Greeting;
    };
    // A member function takes its object as the first argument.
    const InlineFunction<std::string(const Greeter&, const std::string&), 16> member = &Greeter::Greet;
    EXPECT_EQ(member(Greeter{"Good evening, "}, "Mina"), "Good evening, Mina");
}

TEST(InlineFunction, AnEmptyOneSaysSoAndThrowsWhenCalled)
{
    const Counter none;
    const Counter null = nullptr;
    // A null function pointer must make an empty wrapper, not one that looks filled and jumps to
    // null when called.
    int (*const nowhere)(int) = nullptr;
    const Counter nullPointer = nowhere;
    const Counter some = [](int step) { return step; };
    EXPECT_FALSE(none);
    EXPECT_FALSE(null);
    EXPECT_FALSE(nullPointer);
    EXPECT_TRUE(some);
    EXPECT_THROW(none(1), std::bad_function_call);
    EXPECT_FALSE(Counter(none));
}

TEST(InlineFunction, CopiesAreApartAndMovesCarryTheState)
{
    Counter original = [calls = 0](int step) mutable { return calls += step; };
    original(1);
    // The copy starts from 1, so adding 10 gives 11, while the original goes on to 2 by itself.
    // The move then continues from 2 to 3.
    Counter copy = original;
    EXPECT_EQ(copy(10), 11);
    EXPECT_EQ(original(1), 2);

    Counter moved = std::move(original);
    EXPECT_EQ(moved(1), 3);

    Counter assigned = [](int) { return -1; };
    assigned = copy;
    EXPECT_EQ(assigned(1), 12);
    assigned = std::move(moved);
    EXPECT_EQ(assigned(1), 4);
    assigned = Counter();
    EXPECT_FALSE(assigned);
}

TEST(InlineFunction, DestroysEachCopyOfWhatItHoldsExactlyOnce)
{
    int alive = 0;
    {
        const auto holder = [tally = Tally(alive), owned = std::make_shared<int>(7)](int step) {
            return *owned + step + (*tally.Alive > 0 ? 0 : 100);
        };
        Counter first = holder;
        Counter second = first;
        Counter third = std::move(second);
        EXPECT_EQ(third(1), 8);
        // The four are holder, first, second and third.
        EXPECT_EQ(alive, 4); // a moved-from copy is still there to be destroyed
        // Assigning replaces one held tally with another and leaves the count at 4; emptying third
        // then brings it to 3.
        first = third;
        third = Counter();
        EXPECT_EQ(alive, 3);
        second = std::move(first);
        const Counter& same = second;
        // Assigning a wrapper to itself must not destroy what it holds before copying it. The call
        // after it still gives 7 + 2 = 9.
        second = same;
        EXPECT_EQ(second(2), 9);
        EXPECT_EQ(alive, 3);
    }
    // A tally destroyed twice would leave a negative count, and one never destroyed a positive
    // count.
    EXPECT_EQ(alive, 0);
}
}
}
