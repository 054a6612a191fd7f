#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <optional>

// Pictures come from files other people write (skins, games, string libraries), and a header
// can claim any size: a few bytes may ask for gigabytes of pixels, or for thousands of passes
// over them. Every picture reader checks what a header claims before it decodes a single pixel.

// The largest picture decoded: each side at most this many pixels...
inline constexpr qint64 kMaxPictureSide = 8192;
// ... its pixels at most this many bytes, counted at 32 bits per pixel (as they are shown) or at
// the file's own depth when that is deeper...
inline constexpr qint64 kMaxPictureBytes = qint64(256) * 1024 * 1024;
// ... and, for a picture stored in several scans (a progressive JPEG, each scan a pass over the
// whole picture), at most as much work as this many scans of the largest picture.
inline constexpr qint64 kMaxPictureScanPixels = 16 * kMaxPictureSide * kMaxPictureSide;

// What a picture's header claims.
struct PictureHeader {
    qint64 width = 0;
    qint64 height = 0;
    int bitsPerPixel = 0;
    qint64 scans = 1;
    // The largest block of the file the decoder holds at once besides the pixels (a TIFF's tile
    // or strip, whose size the file gives apart from the picture's), in bytes; at most as much
    // as the pixels may take.
    qint64 blockBytes = 0;
};

// True when a picture of that claimed size may be decoded.
bool WithinPictureBounds(const PictureHeader& header);

// Why a picture of that size is not decoded, for messages: "claims 55551 x 55807 pixels; ...".
QString PictureBoundsReason(const PictureHeader& header);

// The size a JPEG claims, read from its markers the way libjpeg reads them (the first frame
// header counts), with the number of its scans. libjpeg itself allocates the picture's
// coefficients while it works out the output size, so its header-only read is not used. Nothing
// when the bytes are not a JPEG or hold no frame header.
std::optional<PictureHeader> ReadJpegHeader(QByteArrayView bytes);
