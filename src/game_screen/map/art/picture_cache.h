#pragma once

#include <QByteArray>
#include <QImage>
#include <QThreadPool>

#include <filesystem>
#include <optional>

namespace Crovask::Gameplay
{
/// Large pictures kept on the disk from one run to the next, so that a picture painted once for a given size is read
/// back rather than painted again. A picture is found only by everything that went into it: the caller's key names
/// what was drawn, and the cache adds the size, the pixel format and the build that painted it, so that a new program
/// or library paints afresh. The newest written or read are kept up to a number of bytes. It may be used from any
/// thread.
class PictureCache
{
public:
    /// A few sheets of the board, since a window dragged larger paints anew at a few sizes on the way, and the names.
    static constexpr qint64 BytesKept = qint64(96) << 20;

    explicit PictureCache(std::filesystem::path folder, qint64 bytesKept = BytesKept);
    /// Waits for the pictures that are still being written.
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    /// The picture kept under `key` at exactly this size and format, if there is one and it is whole. It is then kept
    /// as if it were new.
    std::optional<QImage> Find(const QByteArray& key, QSize pixels, QImage::Format format) const;
    /// Keeps `picture` under `key`, in place of an older one of the same size. It is written on a thread of its own,
    /// so that the painter who keeps it need not wait for the disk. A disk that refuses it costs only the painting
    /// next time.
    void Keep(const QByteArray& key, const QImage& picture) const;
    /// Returns once every picture given to `Keep` is on the disk, or refused.
    void Flush() const;

private:
    void Write(const std::filesystem::path& file, const QImage& picture) const;
    std::filesystem::path FileOf(const QByteArray& key, QSize pixels, QImage::Format format) const;
    void ForgetAllButTheNewest() const;

    std::filesystem::path _folder;
    qint64 _bytesKept;
    /// What the program that paints is: a picture of another build is never read.
    QByteArray _painter;
    /// One thread, so that two pictures are never written at once.
    mutable QThreadPool _writer;
};
}
