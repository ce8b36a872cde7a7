/*
 * Checks a disk cache of pictures from the outside: each test keeps images under a temporary
 * folder, then asks for them back or looks at the files themselves. The tests call Flush after
 * Keep before they list or damage the files. Find is expected to give either the whole image or
 * nothing, and that is tried with wrong keys, damaged files, a limit in bytes, refused writes and
 * two caches that share a folder.
 */
#include "game_screen/map/art/map_picture.h"
#include "game_screen/map/art/picture_cache.h"
#include "support/screen/screen.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <csignal>
#include <filesystem>
#include <set>

#include <sys/resource.h>

namespace Crovask::Tests
{
using Gameplay::MapPicture;
using Gameplay::PictureCache;

namespace
{
// The same size and format give the same pixels each time. The smoothed edge at fractional offsets
// mixes the two colours, so a comparison covers more than two plain values: at 131 by 77 the
// ellipse is 122 wide and 73.5 high.
QImage Sample(QSize size, QImage::Format format = QImage::Format_RGB32)
{
    QImage picture(size, format);
    // A new QImage holds uninitialised pixels and the ellipse leaves the corners bare, so the fill
    // must come first.
    picture.fill(Qt::darkCyan);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::darkRed);
    painter.drawEllipse(QRectF(picture.rect()).adjusted(3.3, 2.1, -5.7, -1.4));
    return picture;
}

// Takes in whatever lies directly in the folder, in no fixed order and under any name, so a
// leftover temporary file counts too.
std::vector<std::filesystem::path> KeptFiles(const QTemporaryDir& folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path().toStdString()))
        files.push_back(entry.path());
    return files;
}
}

TEST(PictureCache, APictureIsFoundOnlyByItsKeySizeAndFormatAndComesBackPixelForPixel)
{
    // Declared before the cache, so the folder is removed only after the cache has been destroyed.
    const QTemporaryDir folder;
    const PictureCache cache(folder.path().toStdString());
    const QImage kept = Sample({131, 77});
    cache.Keep("board 1", kept);
    cache.Flush();

    const std::optional<QImage> found = cache.Find("board 1", {131, 77}, QImage::Format_RGB32);
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, kept);

    // Each row departs from what was kept in one respect. Both formats take 4 bytes a pixel, so
    // the number of bytes cannot tell them apart.
    const struct
    {
        const char* Name;
        QByteArray Key;
        QSize Size;
        QImage::Format Format;
    } misses[] = {
        {"another key", "board 2", {131, 77}, QImage::Format_RGB32},
        {"another width", "board 1", {132, 77}, QImage::Format_RGB32},
        {"another height", "board 1", {131, 76}, QImage::Format_RGB32},
        {"another format", "board 1", {131, 77}, QImage::Format_ARGB32_Premultiplied},
        {"no key", "", {131, 77}, QImage::Format_RGB32},
    };
    for (const auto& miss : misses)
    {
        SCOPED_TRACE(miss.Name);
        EXPECT_FALSE(cache.Find(miss.Key, miss.Size, miss.Format));
    }

    // Nothing is kept under no key: its drawing is not known.
    cache.Keep("", Sample({20, 20}));
    // Without the flush, a write still under way could escape the count below.
    cache.Flush();
    EXPECT_EQ(KeptFiles(folder).size(), 1U);
}

TEST(PictureCache, AFileCutShortOrOverwrittenIsNotTakenForThePictureAndIsReplacedNextTime)
{
    const struct
    {
        const char* Name;
        std::function<void(QFile&)> Spoil;
    } spoilings[] = {
        {"cut short", [](QFile& file) { file.resize(file.size() - 1); }},
        {"emptied", [](QFile& file) { file.resize(0); }},
        {"a foreign header",
         [](QFile& file) {
             // ReadWrite does not truncate, so three bytes at the front change and the length
             // stays right: a check of the length alone would miss it. A failed assertion here
             // leaves only the lambda, not the test.
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             file.write("PNG");
         }},
        {"longer", [](QFile& file) { file.resize(file.size() + 4); }},
    };
    for (const auto& spoiling : spoilings)
    {
        SCOPED_TRACE(spoiling.Name);
        const QTemporaryDir folder;
        const PictureCache cache(folder.path().toStdString());
        const QImage kept = Sample({64, 48}, QImage::Format_ARGB32_Premultiplied);
        cache.Keep("sheet", kept);
        cache.Flush();
        // front() below needs an entry, so the test stops here if nothing was written.
        ASSERT_EQ(KeptFiles(folder).size(), 1U);
        QFile file(QString::fromStdString(KeptFiles(folder).front().string()));
        spoiling.Spoil(file);
        // Closing writes out what QFile still buffers, so that the cache meets the damage on disk.
        file.close();

        EXPECT_FALSE(cache.Find("sheet", kept.size(), kept.format()));
        cache.Keep("sheet", kept);
        cache.Flush();
        // An empty optional never equals an image, so this checks both that the picture is found
        // and that it matches.
        EXPECT_EQ(cache.Find("sheet", kept.size(), kept.format()), kept);
    }
}

TEST(PictureCache, TheNewestPicturesAreKeptWithinItsBytesAndTheNewestAlwaysIs)
{
    const QTemporaryDir folder;
    // A picture of 40 by 10 takes 1,600 bytes and its header: two fit.
    const PictureCache cache(folder.path().toStdString(), 3400);
    // The file system's clock may be coarser than the time between two writes, so each is dated an hour back, a
    // second apart.
    const auto anHourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    // insert reports true only for a path not seen before, so a file is dated once and a later
    // change of its time is left alone.
    std::set<std::filesystem::path> dated;
    const auto keep = [&](const QByteArray& key, QSize size, int second) {
        cache.Keep(key, Sample(size));
        cache.Flush();
        for (const std::filesystem::path& file : KeptFiles(folder))
            if (dated.insert(file).second)
                std::filesystem::last_write_time(file, anHourAgo + std::chrono::seconds(second));
    };
    const auto isKept = [&](const QByteArray& key, QSize size = {40, 10}) {
        return cache.Find(key, size, QImage::Format_RGB32).has_value();
    };

    // The third picture brings the pixels alone to 4,800 bytes, over the 3,400, so the oldest
    // goes; the fourth pushes out name 2 likewise.
    for (int name = 1; name <= 4; ++name)
        keep("name " + QByteArray::number(name), {40, 10}, name);
    EXPECT_EQ(KeptFiles(folder).size(), 2U);
    EXPECT_FALSE(isKept("name 2"));
    EXPECT_TRUE(isKept("name 3"));
    EXPECT_TRUE(isKept("name 4"));

    // A picture read back counts as new: the one that each game shows outlasts those painted once.
    EXPECT_TRUE(isKept("name 3"));
    // Names 3 and 4 were both just read, name 3 last, so name 4 is the older of the two when room
    // is needed.
    keep("name 5", {40, 10}, 5);
    EXPECT_TRUE(isKept("name 3"));
    EXPECT_FALSE(isKept("name 4"));

    // Its 40,000 bytes of pixels exceed the limit by themselves, so all the older pictures go and
    // it stays alone.
    keep("sheet", {100, 100}, 20);
    EXPECT_EQ(KeptFiles(folder).size(), 1U);
    EXPECT_TRUE(isKept("sheet", {100, 100})) << "the newest is kept though it is larger than the cache";
}
}

namespace Crovask::Tests
{
namespace
{
/// Files larger than `bytes` are refused while it lives, as a full disk refuses them.
class DiskFullAt
{
public:
    // Only the soft limit is lowered, because an unprivileged process may raise that again up to
    // the hard one but could not undo a lowered hard limit. The limit holds for the whole process,
    // its other threads included.
    explicit DiskFullAt(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &_before);
        // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error
        // instead, so this comes before the limit falls.
        _signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = _before;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~DiskFullAt()
    {
        // The limit is lifted first, so that no write can run into it once the old handler is
        // back.
        setrlimit(RLIMIT_FSIZE, &_before);
        std::signal(SIGXFSZ, _signal);
    }
    // A copy would put the limit and the handler back a second time, perhaps while the other
    // object still needs them changed.
    DiskFullAt(const DiskFullAt&) = delete;
    DiskFullAt& operator=(const DiskFullAt&) = delete;

private:
    rlimit _before{};
    void (*_signal)(int) = nullptr;
};
}

// A warning fails the test: a player whose disk will not take the picture hears nothing of it.
TEST(PictureCache, AFolderThatCannotBeWrittenOrADiskThatIsFullCostsOnlyThePaintingAndLeavesNothingBehind)
{
    const QTemporaryDir root;
    const std::filesystem::path blocked = root.path().toStdString() + "/blocked";
    // Puts an empty file where a folder would be needed, so that none can be made beneath it.
    QFile(QString::fromStdString(blocked.string())).open(QIODevice::WriteOnly);
    const QImage sheet = Sample({400, 300});
    {
        SCOPED_TRACE("a folder under a file");
        const PictureCache cache(blocked / "pictures");
        cache.Keep("sheet", sheet);
        cache.Flush();
        EXPECT_FALSE(cache.Find("sheet", sheet.size(), sheet.format()));
    }
    {
        SCOPED_TRACE("a full disk");
        const QTemporaryDir folder;
        const PictureCache cache(folder.path().toStdString());
        {
            // Half of 480,000 bytes: no file may grow past 240,000, less than the pixels need. The
            // flush belongs inside this scope, or the write could come after the limit is lifted.
            const DiskFullAt full(sheet.sizeInBytes() / 2);
            cache.Keep("sheet", sheet);
            cache.Flush();
        }
        EXPECT_FALSE(cache.Find("sheet", sheet.size(), sheet.format()));
        EXPECT_TRUE(KeptFiles(folder).empty()) << "nothing half-written stays";
        cache.Keep("sheet", sheet);
        cache.Flush();
        EXPECT_EQ(cache.Find("sheet", sheet.size(), sheet.format()), sheet) << "and the disk is used once it has room";
    }
}

// Two copies of the game that paint the same sheet at once each write it whole; a reader meets one of them or none.
TEST(PictureCache, TwoCopiesKeepingTheSamePictureAtOnceNeverShowHalfOfIt)
{
    const QTemporaryDir folder;
    const PictureCache one(folder.path().toStdString());
    const PictureCache other(folder.path().toStdString());
    const QImage sheet = Sample({300, 200});
    for (int round = 0; round < 20; ++round)
    {
        one.Keep("sheet", sheet);
        other.Keep("sheet", sheet);
        // No flush comes before this, so the read may fall among the writes: finding nothing is
        // accepted, a wrong picture is not.
        if (const std::optional<QImage> found = one.Find("sheet", sheet.size(), sheet.format()))
            ASSERT_EQ(*found, sheet) << round;
    }
    // Both must be done before the count, or a file still being written could be seen.
    one.Flush();
    other.Flush();
    EXPECT_EQ(KeptFiles(folder).size(), 1U);
    EXPECT_EQ(other.Find("sheet", sheet.size(), sheet.format()), sheet);
}
}
