#include "online/chat/chat_filter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

namespace Crovask::Tests
{
namespace
{
using Online::ChatFilter;

/// The processor time this thread has had, which unlike the wall clock's does not run on while a busy machine keeps the
/// thread waiting.
std::chrono::nanoseconds ThreadTime()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

struct Censoring
{
    const char* Text;
    const char* Shown;
};

TEST(ChatFilter, MasksAWordHoweverItIsSpelt)
{
    const Censoring cases[]{
        {"what the fuck", "what the ****"},
        {"FUCK off", "**** off"},
        {"fuuuck", "******"},
        {"f.u.c.k", "*******"},
        {"f u c k it", "******* it"},
        {"sh1t", "****"},
        {"$hit", "****"},
        {"ѕhit", "****"},
        {"you b!tch", "you *****"},
        {"scheiße", "*******"},
        {"heil 14/88", "heil *****"},
    };
    for (const Censoring& c : cases)
        EXPECT_EQ(ChatFilter::CensorText(QString::fromUtf8(c.Text)), QString::fromUtf8(c.Shown)) << c.Text;
}

TEST(ChatFilter, LeavesHarmlessWordsThatHoldOneAndMasksTheRest)
{
    EXPECT_EQ(ChatFilter::CensorText("a classic pass"), "a classic pass");
    EXPECT_EQ(ChatFilter::CensorText("first class, you ass"), "first class, you ***");
    EXPECT_EQ(ChatFilter::CensorText("Scunthorpe"), "Scunthorpe");
    EXPECT_EQ(ChatFilter::CensorText("Night Watch, NightWatch, saltwater"), "Night Watch, NightWatch, saltwater");
    EXPECT_EQ(ChatFilter::CensorText("what a twat"), "what a ****");
    EXPECT_TRUE(ChatFilter::IsSafe("Good hunting at Whitby, gentlemen."));
    EXPECT_TRUE(ChatFilter::IsSafe(""));
    EXPECT_FALSE(ChatFilter::IsSafe("merde"));
}

TEST(ChatFilter, MasksEachPlaceOnceAndKeepsTheLength)
{
    // "asshole" is searched before "ass" and "hole" is no word of its own: the later, shorter match inside it adds
    // nothing.
    const QString text = "asshole!";
    const QString shown = ChatFilter::CensorText(text);
    EXPECT_EQ(shown, "*******!");
    EXPECT_EQ(shown.size(), text.size());
}

TEST(ChatFilter, AHostileLineCannotMakeTheSearchRunLong)
{
    // Characters that stand both for letters and for separators, with a failing end: a pattern that gives back what it
    // took would try the splits of this run one by one.
    const QString hostile = QString(2000, u'#') + "x" + QString(2000, u'!') + "." + QString("s$5").repeated(600);
    const auto start = ThreadTime();
    const QString shown = ChatFilter::CensorText(hostile);
    EXPECT_LT(ThreadTime() - start, std::chrono::seconds(2));
    EXPECT_EQ(shown.size(), hostile.size());
}
}
}
