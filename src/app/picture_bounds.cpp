#include "app/picture_bounds.h"

#include <algorithm>

bool WithinPictureBounds(const PictureHeader& header)
{
    if (header.width < 0 || header.height < 0 || header.width > kMaxPictureSide ||
        header.height > kMaxPictureSide)
        return false;
    // Both sides are at most 8192 here, so the product cannot overflow.
    const qint64 bits = std::max(header.bitsPerPixel, 32);
    return header.width * header.height * bits / 8 <= kMaxPictureBytes;
}

QString PictureBoundsReason(const PictureHeader& header)
{
    const QString depth = header.bitsPerPixel > 32
                              ? QStringLiteral(" of %1 bits each").arg(header.bitsPerPixel)
                              : QString();
    return QStringLiteral("claims %1 x %2 pixels%3; pictures are decoded up to %4 x %4 pixels "
                          "and %5 MiB")
        .arg(header.width)
        .arg(header.height)
        .arg(depth)
        .arg(kMaxPictureSide)
        .arg(kMaxPictureBytes / (1024 * 1024));
}
