#pragma once

#include <QByteArray>
#include <QImage>

#include <filesystem>
#include <optional>

namespace Crovask::Gameplay
{
/// Large pictures kept on the disk from one run to the next, so that a picture painted once for a given size is read
/// back rather than painted again. A picture is found only by everything that went into it: the caller's key names
/// what was drawn, and the cache adds the size, the pixel format and the build that painted it, so that a new program
/// or library paints afresh. Only the newest few are kept. It may be used from any thread.
class PictureCache
{
public:
    static constexpr int PicturesKept = 4;

    explicit PictureCache(std::filesystem::path folder);

    /// The picture kept under `key` at exactly this size and format, if there is one and it is whole.
    std::optional<QImage> Find(const QByteArray& key, QSize pixels, QImage::Format format) const;
    /// Keeps `picture` under `key`, in place of an older one of the same size. A disk that refuses it costs only the
    /// painting next time.
    void Keep(const QByteArray& key, const QImage& picture) const;

private:
    std::filesystem::path FileOf(const QByteArray& key, QSize pixels, QImage::Format format) const;
    void ForgetAllButTheNewest() const;

    std::filesystem::path _folder;
    /// What the program that paints is: a picture of another build is never read.
    QByteArray _painter;
};
}
