/*
 * Checks what local storage and the preferences write to disk, byte for byte in places, and how
 * they take damaged files, failed writes and a process killed while saving. Bad content and failed
 * writes lead to warnings and default or older values, not to errors. Session counting, which
 * builds on the same storage, and text encryption follow at the end. Tests that need a restart
 * build a second object on the same folder.
 */
#include "app/services/game_session_service.h"
#include "app/storage/encryption_policy.h"
#include "runtime/files.h"
#include "support/app/test_application.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>

#include <csignal>
#include <sys/resource.h>

namespace Crovask::Tests
{
namespace
{
using namespace App;
using namespace std::string_literals;
using testing::ElementsAre;
using testing::Optional;

// The s suffix keeps the zero bytes; a plain literal would end at the first one and leave this
// empty.
const std::string Header = "\0\1\0\0\0\xFF\xFF\xFF\xFF\1\0\0\0\0\0\0\0"s;

class Storage : public testing::Test
{
protected:
    std::filesystem::path File(const std::string& name) const { return folder / name; }

    Scheduler scheduler;
    TestApplication application;
    std::filesystem::path folder = application.Facts.PersistentDataPath;
    LocalStorage storage{folder};
};

TEST_F(Storage, WritesEachKindOfValueInTheRecordFormat)
{
    // The ő takes two bytes in UTF-8, so this is 5 + 195 = 200 bytes. That is more than 127 and
    // needs a length of two bytes: C8 carries 72 and a mark that more follows, and the 1 adds 128.
    const std::string longText = "Győr" + std::string(195, '.');
    storage.SaveString(longText, "text");
    storage.SaveArray(Bytes{7, 8, 9}, "bytes");
    storage.SaveArray(std::vector{"a"s, "bc"s}, "texts");
    // Saving an empty array leaves the existing file alone, which is why 7, 8 and 9 are still
    // expected below.
    storage.SaveArray(Bytes{}, "bytes");

    EXPECT_EQ(ReadFile(File("text.bin")), Header + "\6\1\0\0\0\xC8\1"s + longText + "\13");
    // The escapes are octal, so \7\10\11 are the values 7, 8 and 9, with their count of 3 further
    // ahead.
    EXPECT_EQ(ReadFile(File("bytes.bin")), Header + "\17\1\0\0\0\3\0\0\0\2\7\10\11\13"s);
    EXPECT_EQ(ReadFile(File("texts.bin")), Header + "\21\1\0\0\0\2\0\0\0\6\2\0\0\0\1a\6\3\0\0\0\2bc\13"s);
    EXPECT_EQ(storage.LoadString("text"), longText);
    EXPECT_THAT(storage.LoadArray<std::uint8_t>("bytes"), Optional(ElementsAre(7, 8, 9)));

    // Five elements of which only the first is spelled out. The empty ones and the repeated "a"
    // are written in shorter forms that loading has to expand.
    WriteFileSafely(File("shared.bin"), Header + "\21\1\0\0\0\5\0\0\0\6\2\0\0\0\1a\12\15\2\11\2\0\0\0\13"s);
    EXPECT_THAT(storage.LoadArray<std::string>("shared"), Optional(ElementsAre("a", "", "", "", "a")));
}

TEST_F(Storage, ADamagedFileIsOnlyAWarning)
{
    // The damage ranges from an empty or foreign file, over a text cut short and counts near two
    // thousand million in a file of a few bytes, to intact records with the wrong content: bytes,
    // a list, or a word where a time belongs.
    const std::string damaged[] = {
        "",
        "{\"not\": \"ours\"}",
        Header + "\6\1\0\0\0\5cut"s,
        Header + "\6\1\0\0\0\xFF\xFF\xFF\xFF\xFF\xFF\xFF"s,
        Header + "\17\1\0\0\0\xFF\xFF\xFF\x7F\2\13"s,
        Header + "\21\1\0\0\0\xFF\xFF\xFF\x7F\16\xFF\xFF\xFF\x7F\13"s,
        Header + "\21\1\0\0\0\1\0\0\0\11\7\0\0\0\13"s,
        EncodeStoredValue(Bytes{1}),
        EncodeStoredValue("[1, 2]"),
        EncodeStoredValue(R"({"sessionCount": 4, "sessionStartTimestamp": "yesterday"})"),
    };
    for (const std::string& contents : damaged)
    {
        const LogCapture log;
        WriteFileSafely(File("session.bin"), contents);
        // A damaged file gives a wholly default value. Even the last one, whose count of 4 is
        // readable, yields 0.
        EXPECT_EQ(storage.LoadDictionary<GameSessionData>("session").SessionCount, 0u);
        EXPECT_TRUE(log.Contains("Failed to load file: session"));
        EXPECT_THAT(log.Errors, ElementsAre());
    }
}

TEST_F(Storage, ABadPreferenceCostsOnlyItselfAndAnUnreadableFileIsKept)
{
    // 12345678901 does not fit a 32-bit int, "yes" is no number and 7 is no object. These three
    // entries are dropped and the other two stay.
    WriteFileSafely(File("preferences.json"), R"({"sfx_volume": {"floatVal": 0.25},
        "resolution": {"intVal": 12345678901},
        "AIChat": {"intVal": "yes"},
        "lastgameconfig": {"stringVal": "{}"},
        "odd": 7})");
    {
        const LogCapture log;
        const DefaultPlayerPrefs prefs(folder);
        EXPECT_EQ(prefs.GetFloat("sfx_volume"), 0.25f);
        EXPECT_EQ(prefs.GetString("lastgameconfig"), "{}");
        for (const char* refused : {"resolution", "AIChat", "odd"})
        {
            // A refused entry is absent rather than 0, so a caller's default still applies.
            EXPECT_FALSE(prefs.HasKey(refused));
            EXPECT_TRUE(log.Contains(fmt::format("preferences.json: \"{}\"", refused))) << refused;
        }
    }

    for (const std::string damaged : {"{\"sfx_volume\": ", "[1, 2]", "\xFF"})
    {
        WriteFileSafely(File("preferences.json"), damaged);
        DefaultPlayerPrefs prefs(folder);
        EXPECT_FALSE(prefs.HasKey("sfx_volume"));
        prefs.SetInt("new", 1);
        prefs.Save();
        // A new object reads the file again, so this checks what was saved and not what is in
        // memory.
        EXPECT_THAT(DefaultPlayerPrefs(folder).GetInt("new"), 1);
    }
    // Each unreadable file gets a name of its own, so a later one does not overwrite an earlier
    // one.
    EXPECT_EQ(ReadFile(File("preferences.json.unreadable")), "{\"sfx_volume\": ");
    EXPECT_EQ(ReadFile(File("preferences.json.unreadable-2")), "[1, 2]");
    EXPECT_EQ(ReadFile(File("preferences.json.unreadable-3")), "\xFF");
}

TEST_F(Storage, AFailedWriteIsAWarningThatKeepsTheOldValueAndIsRemembered)
{
    const LogCapture log;
    storage.SaveString("old", "note");
    // Values are written to a .tmp file first. A folder of that name, with something in it so that
    // it cannot simply be removed, makes the write fail.
    std::filesystem::create_directories(File("note.bin.tmp") / "in the way");
    EXPECT_EQ(storage.SaveString("new", "note"), std::nullopt);
    EXPECT_EQ(storage.SaveString("newer", "note"), std::nullopt);
    // The failure came before the real file was touched, so the old value is still whole.
    EXPECT_EQ(storage.LoadString("note"), "old");
    // The message names the real file and not the temporary one.
    EXPECT_THAT(storage.FirstFailedWrite(), Optional(testing::StartsWith("Cannot write " + File("note.bin").string())));

    DefaultPlayerPrefs prefs(folder);
    std::filesystem::create_directories(File("preferences.json.tmp") / "in the way");
    prefs.SetInt("kept", 1);
    prefs.Save();
    EXPECT_THAT(prefs.FirstFailedWrite(), Optional(testing::HasSubstr("preferences.json: Is a directory")));
    EXPECT_THAT(log.Errors, ElementsAre());
}

TEST_F(Storage, PreferencesSurviveARestartAndAKillInTheMiddleOfAWrite)
{
    // Both stores must pass the same steps: one has its own file, the other keeps everything in a
    // single stored text.
    const std::function<std::unique_ptr<IPlayerPrefs>()> stores[] = {
        [&] { return std::make_unique<DefaultPlayerPrefs>(folder); },
        [&] { return std::make_unique<LocalStoragePlayerPrefs>(storage); },
    };
    for (const auto& launch : stores)
    {
        auto prefs = launch();
        prefs->SetInt("both", 5);
        // Number and text under one key live side by side; neither replaces the other.
        prefs->SetString("both", "five");
        prefs->SetFloat("sfx_volume", 0.3f);
        prefs->SetBool("AIChat", false);
        prefs->Save();

        const auto dieWhileSaving = [&] {
            prefs->SetString("both", std::string(100'000, 'x'));
            // The text of 100,000 bytes runs into this limit of 4096, and the system raises
            // SIGXFSZ in the middle of the write. The handler turns that into SIGKILL, which ends
            // the process with no chance to tidy up.
            const rlimit limit{4096, 4096};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, [](int) { std::raise(SIGKILL); });
            prefs->Save();
        };
        // The death test runs this in a child process, so the file size limit, the handler and the
        // changed text do not reach the test itself.
        EXPECT_EXIT(dieWhileSaving(), testing::KilledBySignal(SIGKILL), "");

        prefs = launch();
        EXPECT_EQ(prefs->GetInt("both"), 5);
        EXPECT_EQ(prefs->GetString("both"), "five");
        EXPECT_EQ(prefs->GetFloat("sfx_volume", 0.5f), 0.3f);
        // The defaults here differ from the saved values, so a lost entry would show.
        EXPECT_FALSE(prefs->GetBool("AIChat", true));
        EXPECT_TRUE(prefs->GetBool("unset", true));
    }
    EXPECT_THAT(storage.LoadString("playerPrefs"),
                Optional(testing::StartsWith(R"({"both":{"stringVal":"five","floatVal":0,"intVal":5})")));
}

TEST_F(Storage, ASessionIsRenewedOnlyAfterALongAbsenceAndCountedAcrossLaunches)
{
    GameSessionService session({}, storage);
    session.Initialize();
    const std::string first = session.SessionId();
    int renewals = 0;
    const Subscription counting = session.SessionRegenerated.Subscribe([&] { ++renewals; });
    const auto stayAway = [&](double seconds) {
        session.OnSuspend();
        scheduler.Step(Seconds(seconds));
        session.OnResume();
        // A second resume without a suspension in between must not renew the session again.
        session.OnResume();
    };
    stayAway(10);
    EXPECT_EQ(session.SessionId(), first);
    // The limit lies between the two absences: 10 seconds keep the session and 31 renew it.
    stayAway(31);
    EXPECT_NE(session.SessionId(), first);
    EXPECT_EQ(renewals, 1);

    GameSessionService nextLaunch({}, storage);
    nextLaunch.Initialize();
    // The first launch counts 1, the renewal 2 and this launch 3.
    EXPECT_EQ(nextLaunch.SessionData().SessionCount, 3u);
    // The previous start is that of the renewed session, not of the first one.
    EXPECT_EQ(nextLaunch.SessionData().LastSessionStartTimestamp, session.SessionData().SessionStartTimestamp);
    // Starts from 5381 and, for each character, multiplies by 33 and adds its code: 177670 after
    // a, 5863208 after b, 193485963 after c.
    EXPECT_EQ(GameSessionService::DJBHash("abc"), 193485963u);
}

TEST(Encryption, ATextComesBackUnderItsKeyAndNeverLooksTheSameTwice)
{
    const AES aes;
    const std::string key = aes.GenerateKey();
    const std::string secret = aes.Encrypt("The lair is in Győr", key);
    EXPECT_EQ(aes.Decrypt(secret, key), "The lair is in Győr");
    // Text and key are the same, so something in the result must change with each call.
    EXPECT_NE(aes.Encrypt("The lair is in Győr", key), secret);
    EXPECT_THROW(aes.Encrypt("text", "short key"), std::runtime_error);
    // Too short to have come from Encrypt(); it throws instead of giving back an empty text.
    EXPECT_THROW(aes.Decrypt("AAAA", key), std::runtime_error);
}
}
}
