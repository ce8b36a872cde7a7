#include "game_screen/map/art/picture_cache.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <vector>

namespace Crovask::Gameplay
{
namespace
{
constexpr char Extension[] = ".picture";
constexpr std::array<char, 8> Magic{'C', 'V', 'K', 'P', 'I', 'C', '1', '\n'};

/// What a file says of the picture that follows it, in the byte order of the machine that wrote it.
struct Header
{
    std::array<char, 8> Magic{};
    qint32 Width = 0;
    qint32 Height = 0;
    qint32 Format = 0;
    qint32 BytesPerLine = 0;
};

/// The program's own file and the library's version: a rebuilt program may paint differently.
QByteArray PainterIdentity()
{
    const QString program = QCoreApplication::applicationFilePath();
    const QFileInfo file(program);
    if (program.isEmpty() || !file.exists())
        return {};
    return program.toUtf8() + '\n' + QByteArray::number(file.size()) + '\n' +
           QByteArray::number(file.lastModified().toMSecsSinceEpoch()) + '\n' + qVersion();
}
}

PictureCache::PictureCache(std::filesystem::path folder, qint64 bytesKept)
    : _folder(std::move(folder)), _bytesKept(bytesKept), _painter(PainterIdentity())
{
    _writer.setMaxThreadCount(1);
}

PictureCache::~PictureCache()
{
    Flush();
}

void PictureCache::Flush() const
{
    _writer.waitForDone();
}

std::filesystem::path PictureCache::FileOf(const QByteArray& key, QSize pixels, QImage::Format format) const
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QByteArray& part : {_painter, key, QByteArray::number(pixels.width()),
                                   QByteArray::number(pixels.height()), QByteArray::number(format)})
    {
        hash.addData(QByteArray::number(part.size()) + ':');
        hash.addData(part);
    }
    return _folder / (hash.result().toHex().toStdString() + Extension);
}

std::optional<QImage> PictureCache::Find(const QByteArray& key, QSize pixels, QImage::Format format) const
{
    if (_painter.isEmpty() || key.isEmpty())
        return std::nullopt;
    const std::filesystem::path path = FileOf(key, pixels, format);
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QImage picture(pixels, format);
    Header header;
    const qint64 bytes = picture.sizeInBytes();
    if (picture.isNull() || file.size() != static_cast<qint64>(sizeof(Header)) + bytes ||
        file.read(reinterpret_cast<char*>(&header), sizeof(Header)) != sizeof(Header) || header.Magic != Magic ||
        header.Width != pixels.width() || header.Height != pixels.height() || header.Format != format ||
        header.BytesPerLine != picture.bytesPerLine() ||
        file.read(reinterpret_cast<char*>(picture.bits()), bytes) != bytes)
        return std::nullopt;
    // Read back counts as new, so that the picture each game shows outlasts those painted once on the way. A folder
    // that cannot be written keeps the old date.
    std::error_code ignored;
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ignored);
    return picture;
}

void PictureCache::Keep(const QByteArray& key, const QImage& picture) const
{
    if (_painter.isEmpty() || key.isEmpty() || picture.isNull())
        return;
    _writer.start([this, file = FileOf(key, picture.size(), picture.format()), picture] { Write(file, picture); });
}

void PictureCache::Write(const std::filesystem::path& path, const QImage& picture) const
{
    std::error_code ignored;
    std::filesystem::create_directories(_folder, ignored);
    // Written whole under another name and then moved into place, so that a reader never meets half a picture.
    QSaveFile file(QString::fromStdString(path.string()));
    const Header header{
        .Magic = Magic,
        .Width = picture.width(),
        .Height = picture.height(),
        .Format = picture.format(),
        .BytesPerLine = static_cast<qint32>(picture.bytesPerLine()),
    };
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(&header), sizeof(Header)) != sizeof(Header) ||
        file.write(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes()) !=
            picture.sizeInBytes() ||
        !file.commit())
        return;
    ForgetAllButTheNewest();
}

void PictureCache::ForgetAllButTheNewest() const
{
    struct Kept
    {
        std::filesystem::file_time_type Written;
        std::filesystem::path Path;
        std::uintmax_t Bytes = 0;
    };
    std::error_code error;
    std::vector<Kept> pictures;
    for (const auto& entry : std::filesystem::directory_iterator(_folder, error))
        if (entry.path().extension() == Extension)
            pictures.push_back({entry.last_write_time(error), entry.path(), entry.file_size(error)});
    std::ranges::sort(pictures, std::greater{}, [](const Kept& picture) { return picture.Written; });
    // The newest is kept whatever its size: it was painted to be shown.
    std::uintmax_t bytes = 0;
    for (const Kept& picture : pictures)
        if ((bytes += picture.Bytes) > static_cast<std::uintmax_t>(_bytesKept) && picture.Path != pictures.front().Path)
            std::filesystem::remove(picture.Path, error);
}
}
