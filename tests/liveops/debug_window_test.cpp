/*
 * Shows the debug window in a test application and checks its rows, its shortened ids and its
 * absence from a public build. Open stores the ids and then shows the window; lines given to
 * LiveOpsDebug come back through the window's Rows. The last test needs no window: it turns error
 * codes into texts through a small table.
 */
#include "app/social/platform_service.h"
#include "app/storage/storage.h"
#include "liveops/backend/live_ops_records.h"
#include "liveops/client/debug_window.h"
#include "liveops/client/live_ops_credentials.h"
#include "liveops/client/live_ops_debug.h"
#include "liveops/client/live_ops_error_codes.h"
#include "state/localisation.h"
#include "support/app/test_application.h"
#include "support/log_capture.h"
#include "support/screen/screen.h"

namespace Crovask::Tests
{
namespace
{
using namespace LiveOps;
using LiveOps::Backend::FailureCallback;

const std::string Guid = "0f8fad5b-d9cb-469f-a165-70867728950e";

class LiveOpsDebugWindow : public testing::Test
{
protected:
    // The build flag is set first, and both ids are stored before the window is shown, so that it
    // finds them whenever it reads them.
    DebugWindow& Open(bool developmentBuild)
    {
        application.Facts.IsDebugBuild = developmentBuild;
        AddAppServices(screen.Services());
        screen.Services().Make<App::NullPlatformService, App::IPlatformService>();
        auto& storage = screen.Services().Get<App::IStorage>();
        storage.SaveDictionary(std::vector<std::pair<std::string, std::string>>{{"guid", Guid}}, LiveOpsGUID::FILENAME);
        storage.SaveString("ANDROID_SECRETLOOKING", Credentials::CUSTOM_ID_FILENAME);
        return screen.Show<DebugWindow>("LiveOpsDebugWindow {}");
    }

    TestApplication application;
    Screen screen;
};

TEST_F(LiveOpsDebugWindow, ShowsTheAccountLinesInTheirColoursAndOnlyTheStartOfEachId)
{
    LogCapture log;
    DebugWindow& window = Open(true);
    // Set before the first Log, because the line carries the id at its end.
    LiveOpsDebug::UserID = "00000000000000A1";
    LiveOpsDebug::Log("Signed in");
    LiveOpsDebug::LogError(FailureCallback(1001, "No user found"), "SearchPlayers");
    ASSERT_EQ(window.Rows().size(), 2);
    EXPECT_EQ(window.Rows()[1].toMap()["color"].value<QColor>(), DebugWindow::ColourOf(LiveOpsDebug::Severity::Error));
    EXPECT_EQ(window.Rows()[0].toMap()["text"].toString(), "LIVEOPS: Signed in. User ID: 00000000000000A1.");

    screen.Click("liveOpsDebugButton");
    screen.Advance(1);
    // The GUID and the credentials show four characters and an ellipsis, while the LiveOps ID
    // appears whole. The checks further down make sure that the remainder is nowhere on the
    // screen.
    EXPECT_TRUE(screen.Shows("GUID: 0f8f…"));
    EXPECT_TRUE(screen.Shows("Credentials: ANDR…"));
    EXPECT_TRUE(screen.Shows("LiveOps ID: 00000000000000A1"));
    EXPECT_TRUE(screen.Shows("Failed the method SearchPlayers with fail code: 1001"));
    EXPECT_FALSE(screen.Shows(QString::fromStdString(Guid)));
    EXPECT_FALSE(screen.Shows("SECRETLOOKING"));
    EXPECT_THAT(screen.ClippedTexts(), testing::IsEmpty());
    screen.Screenshot("liveops_debug_window");
    // The error goes to the ordinary log as well as to the window, and only once.
    EXPECT_EQ(log.Errors.size(), 1u);
}

TEST_F(LiveOpsDebugWindow, APublicBuildCollectsNothingAndOffersNoWayIn)
{
    LogCapture log;
    DebugWindow& window = Open(false);
    LiveOpsDebug::LogError("Something broke");
    EXPECT_TRUE(window.Rows().empty());
    // The button is not there in this build, so the click throws.
    EXPECT_THROW(screen.Click("liveOpsDebugButton"), std::exception);
}

/// Texts by key, from a table.
struct TableOfTexts final : ILocalisationService
{
    // Replaces the first occurrence of each token, braces included. A key that is not in the
    // table, or a token that is not in the text, throws std::out_of_range.
    std::string GetText(const std::string& key, const LocaleParams& values) const override
    {
        std::string text = Texts.at(key);
        for (const LocaleParam& value : values)
            text.replace(text.find(value.ParamToken), value.ParamToken.size(), value.Value);
        return text;
    }
    bool TextExistsForKey(const std::string& key) const override { return Texts.contains(key); }

    std::map<std::string, std::string> Texts{{"sso_error_stats", "No statistics: {errorMessage}"},
                                             {"sso_error_2", "no connection"},
                                             {"sso_error_unknown_code", "something went wrong"}};
};

TEST(LiveOpsErrorCodes, ACodeWithoutATextOfItsOwnReadsAsSomethingWentWrongAndIsNamedOnlyInTheLog)
{
    LogCapture log;
    const TableOfTexts texts;
    // Code 2 has a text, "no connection", which fills {errorMessage} in the frame. The raw message
    // "down" is not shown.
    EXPECT_EQ(LiveOpsErrorCodes::GetLocalisedError("sso_error_stats", {2, "down"}, texts),
              "No statistics: no connection");
    EXPECT_TRUE(log.Lines.empty());
    // There is no "sso_error_503", so the general text replaces the whole sentence, frame
    // included; the code and "busy" go to the log.
    EXPECT_EQ(LiveOpsErrorCodes::GetLocalisedError("sso_error_stats", {503, "busy"}, texts), "something went wrong");
    EXPECT_TRUE(log.Contains("Localisation not setup for error code- 503. Error message: busy"));
}
}
}
