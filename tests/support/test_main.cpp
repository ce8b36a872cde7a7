/*
 * Holds the subscription to logged errors until all tests have run.
 */
#include "support/log_capture.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    const Crovask::Subscription errors = Crovask::Tests::FailTestsOnLoggedErrors();
    return RUN_ALL_TESTS();
}
