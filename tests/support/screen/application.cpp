/*
 * Runs Qt for the length of a test program, and turns its warnings and worse into test failures.
 */
#include "support/screen/offscreen_application.h"

#include <gtest/gtest.h>

#include <optional>

namespace Crovask::Tests
{
namespace
{
void FailOnWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        std::puts(qUtf8Printable(message));
    else
        ADD_FAILURE() << "Qt warns: " << message.toStdString();
}

/// Starts Qt for every test program above the line.
class QtEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        _application.emplace();
        qInstallMessageHandler(FailOnWarning);
    }

    void TearDown() override
    {
        // Removed first, so that messages from Qt's shutdown no longer count as failures.
        qInstallMessageHandler(nullptr);
        _application.reset();
    }

private:
    std::optional<OffscreenApplication> _application;
};

// GoogleTest owns the environment and deletes it.
[[maybe_unused]] const testing::Environment* const Application = testing::AddGlobalTestEnvironment(new QtEnvironment);
}
}
