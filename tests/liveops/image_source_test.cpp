/*
 * Checks which addresses an ImageSource accepts and which bytes it turns into an image. The first
 * test resolves names against one base address and compares the results as text, where an empty
 * string means refused; the second hands the decoder PNG data made in memory, whole, too wide or
 * cut short, and then plain text.
 */
#include "liveops/avatars/image_source.h"

#include <QBuffer>

#include <gmock/gmock.h>

namespace Crovask::Tests
{
namespace
{
using LiveOps::ImageSource;

struct AddressCase
{
    const char* Name;
    const char* Expected;
};

TEST(ImageSource, TakesPicturesOnlyFromBeneathTheTitlesOwnAddress)
{
    const ImageSource source(QUrl("http://127.0.0.1:7480/pictures/"));
    // The refused rows depart from the base in port, host, scheme, user or path. %2e%2e is the
    // escaped form of the two dots, which a check of the raw text alone would miss.
    for (const auto& [name, expected] : std::vector<AddressCase>{
             {"owl.png", "http://127.0.0.1:7480/pictures/owl.png"},
             {"news/1.png", "http://127.0.0.1:7480/pictures/news/1.png"},
             {"http://127.0.0.1:7480/pictures/owl.png", "http://127.0.0.1:7480/pictures/owl.png"},
             {"http://127.0.0.1:7481/pictures/owl.png", ""},
             {"http://elsewhere.test/pictures/owl.png", ""},
             {"file:///etc/passwd", ""},
             {"ftp://127.0.0.1:7480/pictures/owl.png", ""},
             {"../secret.png", ""},
             {"%2e%2e/secret.png", ""},
             {"http://user@127.0.0.1:7480/pictures/owl.png", ""},
             {"http://127.0.0.1:7480/other/owl.png", ""},
             {"", ""},
         })
    {
        const auto resolved = source.Resolve(name);
        EXPECT_EQ(resolved ? resolved->toString().toStdString() : "", expected) << name;
    }
    EXPECT_FALSE(ImageSource(QUrl("file:///pictures/")).IsUsable());
    EXPECT_FALSE(ImageSource(QUrl("javascript:alert(1)")).Resolve("owl.png"));
}

TEST(ImageSource, DecodesOnlyPicturesOfASensibleSize)
{
    const auto encode = [](QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkRed);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    };
    EXPECT_EQ(ImageSource::Decode(encode({64, 48})).size(), QSize(64, 48));
    // One pixel too many on one side is enough for a refusal.
    EXPECT_TRUE(ImageSource::Decode(encode({ImageSource::MaxSide + 1, 4})).isNull());
    // The first half still begins with the PNG signature, so this is recognisable as a picture but
    // incomplete.
    QByteArray cut = encode({64, 48});
    cut.truncate(cut.size() / 2);
    EXPECT_TRUE(ImageSource::Decode(cut).isNull());
    EXPECT_TRUE(ImageSource::Decode("<html>not a picture</html>").isNull());
}
}
}
