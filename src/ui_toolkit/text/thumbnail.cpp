/*
 * Checks a picture by decoding it, then packs its original bytes into a data URL.
 */
#include "ui_toolkit/text/thumbnail.h"

#include <QBuffer>
#include <QImageReader>

namespace Crovask::UI
{
QUrl ThumbnailUrl(std::span<const std::uint8_t> bytes)
{
    constexpr QSize Largest{4096, 4096};

    QByteArray data(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    // The size is compared before the pixels are read: 5000 by 100 is turned down for its width
    // without being decoded.
    if ((format != "png" && format != "jpeg") || reader.size().boundedTo(Largest) != reader.size() ||
        reader.read().isNull())
        return {};
    return QUrl::fromEncoded("data:image/" + format + ";base64," + data.toBase64());
}
}
