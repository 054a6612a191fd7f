#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <optional>

// Writes pictures drawn by the build-time content generators through FreeImage, in the formats
// the program reads: JPEG backgrounds, GIF pictures (optionally with one transparent colour)
// and 32-bit TIFF frames whose colour channels are premultiplied by alpha.
namespace ImageWriter {

bool WriteJpeg(const QImage& image, const QString& path, int quality = 90);

// Quantises to 256 colours. With a key colour, pixels of that colour become the transparent
// index of the palette.
bool WriteGif(const QImage& image, const QString& path,
              std::optional<QColor> transparentKey = std::nullopt);

// Stores the picture as 32-bit RGBA with premultiplied colour channels.
bool WriteTiff(const QImage& image, const QString& path);

} // namespace ImageWriter
