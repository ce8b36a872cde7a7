/*
 * Puts labels on a screen and checks the text that a player would read there. The fixture writes
 * small locale files into a temporary folder and starts the asset and localisation services only
 * when a test asks, so a label can exist before its texts do. From there the tests take a label
 * through loading, a fixed text, a change of language and a timeline that switches its key. The
 * last one checks symbol strings and samples the pixels drawn for them.
 */
#include "app/services/asset_bundle_service.h"
#include "app/storage/player_prefs.h"
#include "app/text/localisation_service.h"
#include "app/text/symbols.h"
#include "app/text/text_localiser.h"
#include "engine/animation/director.h"
#include "runtime/files.h"
#include "support/screen/screen.h"
#include "support/test_folders.h"

namespace Crovask::App
{
namespace
{
using testing::ElementsAre;
using testing::IsEmpty;

class LocalisedLabel : public testing::Test
{
protected:
    // The files are written before the services start on that folder, and Ready is awaited, so a
    // caller can compare texts as soon as this returns.
    CvkLocalisationService& LoadTexts()
    {
        WriteFileSafely(folder.Path() / "locale/en/all.json",
                        R"({"bites": "{n} of {n}", "dawn": "Dawn", "dusk": "Dusk"})");
        WriteFileSafely(folder.Path() / "locale/fr/all.json", R"({"bites": "{n} sur {n}"})");
        Engine::Services& services = screen.Services();
        auto& runner = services.Make<CoroutineRunner>();
        auto& assets = services.Make<AssetBundleService>(runner, folder.Path(), std::vector<std::string>{"locale"});
        auto& texts = services.Make<CvkLocalisationService>(CvkLocalisationService::Config{}, runner, assets,
                                                            services.Make<DefaultPlayerPrefs>(folder.Path()));
        assets.Initialize();
        texts.Initialize();
        screen.Await(texts.Ready());
        return texts;
    }

    Tests::TempFolder folder;
    Tests::Screen screen;
};

TEST_F(LocalisedLabel, WaitsForTheTextsAndThenFollowsTheLanguage)
{
    screen.Show("Text { TextLocaliser { key: 'bites'; numberWildCardReplacement: '2' } }");
    EXPECT_THAT(screen.Texts(), IsEmpty());
    CvkLocalisationService& texts = LoadTexts();
    EXPECT_THAT(screen.Texts(), ElementsAre("2 of 2"));

    // A fixed text holds only until the language changes. The label then goes back to its key, and
    // both wildcards of the French entry become 2.
    screen.Find<TextLocaliser>().SetFixedText("Bitten");
    EXPECT_THAT(screen.Texts(), ElementsAre("Bitten"));
    texts.SetLanguage(ZVSystemLanguage::French);
    EXPECT_THAT(screen.Texts(), ElementsAre("2 sur 2"));
}

TEST_F(LocalisedLabel, KeepsTheKeyOfTheLastSwitcherClip)
{
    LoadTexts();
    screen.Show(R"(Text {
        TextLocaliser { id: caption }
        Director { playOnEnable: true; timeline: Timeline { duration: 3
            LocalisedTextSwitcherTrack { localiser: caption
                LocalisedTextSwitcherClip { textKey: "dawn"; duration: 1 }
                LocalisedTextSwitcherClip { textKey: "dusk"; start: 1; duration: 1 } } } } })");
    EXPECT_THAT(screen.Texts(), ElementsAre("Dawn"));
    // The clips cover seconds 0 to 1 and 1 to 2, and the timeline ends at 3. After 4 seconds
    // nothing is playing, so "Dusk" must outlast its clip.
    screen.Advance(4);
    EXPECT_THAT(screen.Texts(), ElementsAre("Dusk"));
}

TEST_F(LocalisedLabel, CombatIconsComeInFlagOrderAndAreDrawnAsEmblems)
{
    using Symbols::Icons;
    EXPECT_EQ(Symbols::ToSymbolString(Icons::Mist | Icons::Fangs), "\U0001F444\U0001F32B");
    EXPECT_EQ(Symbols::ToSymbolString(Icons::None), "");

    // 127 sets the seven lowest bits, one for each icon that the loop below looks for.
    const QString all = Engine::ToQString(Symbols::ToSymbolString(static_cast<Icons>(127)));
    screen.Show("Text { textFormat: Text.StyledText }", {{"text", Symbols::WithEmblems(all, Qt::red, 60)}});
    const QImage picture = screen.Grab();
    for (int icon = 0; icon < 7; ++icon)
    {
        bool drawn = false;
        // Walks the diagonal of each 60 pixel square: icon 2 is sampled from (120, 0) to (179,
        // 59), and one clearly red pixel is enough.
        for (int y = 0; y < 60; ++y)
            drawn |= picture.pixelColor(icon * 60 + y, y).red() > 200;
        EXPECT_TRUE(drawn) << icon;
    }
}
}
}
