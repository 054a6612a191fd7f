#pragma once

#include <QString>
#include <QtGlobal>

// Pictures come from files other people write (skins, games, string libraries), and a header
// can claim any size: a few bytes may ask for gigabytes of pixels. Every picture reader checks
// the size a header claims before it decodes a single pixel.

// The largest picture decoded: each side at most this many pixels...
inline constexpr qint64 kMaxPictureSide = 8192;
// ... and its pixels at most this many bytes, counted at 32 bits per pixel (as they are shown)
// or at the file's own depth when that is deeper.
inline constexpr qint64 kMaxPictureBytes = qint64(256) * 1024 * 1024;

// The size a picture's header claims.
struct PictureHeader {
    qint64 width = 0;
    qint64 height = 0;
    int bitsPerPixel = 0;
};

// True when a picture of that claimed size may be decoded.
bool WithinPictureBounds(const PictureHeader& header);

// Why a picture of that size is not decoded, for messages: "claims 55551 x 55807 pixels; ...".
QString PictureBoundsReason(const PictureHeader& header);
