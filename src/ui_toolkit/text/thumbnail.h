#pragma once

#include <QUrl>

#include <cstdint>
#include <span>

namespace Crovask::UI
{
/// The thumbnail of a save or a room as the `source` of an `Image`. Empty unless the bytes are a PNG or JPEG picture of
/// a sensible size, since they come from outside.
QUrl ThumbnailUrl(std::span<const std::uint8_t> bytes);
}
