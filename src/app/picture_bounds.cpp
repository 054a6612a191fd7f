#include "app/picture_bounds.h"

#include <QtEndian>
#include <algorithm>

bool WithinPictureBounds(const PictureHeader& header)
{
    if (header.width < 0 || header.height < 0 || header.width > kMaxPictureSide ||
        header.height > kMaxPictureSide)
        return false;
    // Both sides are at most 8192 here, so the products cannot overflow.
    const qint64 pixels = header.width * header.height;
    const qint64 bits = std::max(header.bitsPerPixel, 32);
    return pixels * bits / 8 <= kMaxPictureBytes && header.blockBytes <= kMaxPictureBytes &&
           std::max<qint64>(header.scans, 1) <= kMaxPictureScanPixels / std::max<qint64>(pixels, 1);
}

QString PictureBoundsReason(const PictureHeader& header)
{
    QString claim = QStringLiteral("claims %1 x %2 pixels").arg(header.width).arg(header.height);
    if (header.bitsPerPixel > 32)
        claim += QStringLiteral(" of %1 bits each").arg(header.bitsPerPixel);
    if (header.scans > 1)
        claim += QStringLiteral(" in %1 scans").arg(header.scans);
    if (header.blockBytes > kMaxPictureBytes)
        claim += QStringLiteral(" in blocks of %1 bytes").arg(header.blockBytes);
    return claim + QStringLiteral("; pictures are decoded up to %1 x %1 pixels, %2 MiB and %3 "
                                  "scans of that size")
                       .arg(kMaxPictureSide)
                       .arg(kMaxPictureBytes / (1024 * 1024))
                       .arg(kMaxPictureScanPixels / (kMaxPictureSide * kMaxPictureSide));
}

std::optional<PictureHeader> ReadJpegHeader(QByteArrayView bytes)
{
    const qsizetype size = bytes.size();
    const auto* b = reinterpret_cast<const uchar*>(bytes.data());
    if (size < 4 || b[0] != 0xFF || b[1] != 0xD8)
        return std::nullopt;
    std::optional<PictureHeader> frame;
    qint64 scans = 0;
    qsizetype pos = 2;
    for (;;) {
        // The next marker, as libjpeg finds it: bytes up to a 0xFF are skipped, fill bytes
        // (more 0xFF) too, and 0xFF 0x00 is data (inside a scan's entropy-coded data).
        while (pos < size && b[pos] != 0xFF)
            ++pos;
        while (pos < size && b[pos] == 0xFF)
            ++pos;
        if (pos >= size)
            break;
        const uchar code = b[pos++];
        if (code == 0x00 || code == 0x01 || (code >= 0xD0 && code <= 0xD7))
            continue; // data, or a marker without a length
        if (code == 0xD8 || code == 0xD9)
            break; // a second start of image (an error to libjpeg), or the end
        if (pos + 2 > size)
            break;
        const qsizetype length = qFromBigEndian<quint16>(b + pos);
        const bool frameHeader =
            code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
        if (frameHeader) {
            if (frame || pos + 8 > size)
                break; // libjpeg refuses a second frame header
            frame = PictureHeader{qFromBigEndian<quint16>(b + pos + 5),
                                  qFromBigEndian<quint16>(b + pos + 3), 8 * b[pos + 7]};
        } else if (code == 0xDA) {
            if (!frame)
                return std::nullopt; // a scan before the frame header: libjpeg stops
            ++scans;
        }
        pos += std::max<qsizetype>(length, 2);
    }
    if (frame)
        frame->scans = std::max<qint64>(scans, 1);
    return frame;
}
