/*
 * Converts a QImage to a 32-bit FreeImage bitmap through toDib, then each writer turns that bitmap
 * into its target form and hands it to save. JPEG and GIF go down to 24 bits, which drops alpha;
 * GIF is then quantised to a palette, and TIFF keeps all 32 bits with premultiplied colour. Every
 * writer returns false as soon as a conversion yields no bitmap or the save fails.
 */
#include "image_writer.h"

#include "skin/dib.h"

#include <FreeImage.h>
#include <QFile>
#include <memory>

namespace {

// A 32-bit FreeImage bitmap holding the picture's pixels in the given Qt format. Qt's 32-bit
// formats are B, G, R, A in memory on little-endian machines, which is FreeImage's order too.
Dib toDib(const QImage& image, QImage::Format format)
{
    // FreeImage_ConvertFromRawBits copies the pixels into a new bitmap, so converted only has to
    // live until the call returns. The final TRUE marks the rows as top-down, because Qt stores
    // the top row first and FreeImage stores the bottom row first.
    const QImage converted = image.convertToFormat(format);
    return Dib(FreeImage_ConvertFromRawBits(
        const_cast<BYTE*>(converted.constBits()), converted.width(), converted.height(),
        static_cast<int>(converted.bytesPerLine()), 32, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK,
        FI_RGBA_BLUE_MASK, TRUE));
}

// A null bitmap returns false before the file is touched. Otherwise any old file is removed first,
// so a failed save leaves no file at path rather than a stale one. What flags means depends on the
// format: it is the quality for JPEG and the compression for TIFF.
bool save(FREE_IMAGE_FORMAT format, FIBITMAP* dib, const QString& path, int flags)
{
    if (!dib)
        return false;
    QFile::remove(path);
    return FreeImage_Save(format, dib, QFile::encodeName(path).constData(), flags) == TRUE;
}

} // namespace

namespace ImageWriter {

bool WriteJpeg(const QImage& image, const QString& path, int quality)
{
    // The straight, non-premultiplied format keeps the true colours, so dropping alpha in the
    // 24-bit step does not darken translucent pixels.
    const Dib rgba = toDib(image, QImage::Format_ARGB32);
    if (!rgba)
        return false;
    // If this conversion fails, rgb is null and save returns false.
    const Dib rgb(FreeImage_ConvertTo24Bits(rgba.get()));
    return save(FIF_JPEG, rgb.get(), path, quality);
}

bool WriteGif(const QImage& image, const QString& path, std::optional<QColor> transparentKey)
{
    const Dib rgba = toDib(image, QImage::Format_ARGB32);
    if (!rgba)
        return false;
    const Dib rgb(FreeImage_ConvertTo24Bits(rgba.get()));
    if (!rgb)
        return false;
    // The Wu quantiser works on the 24-bit copy.
    const Dib indexed(FreeImage_ColorQuantize(rgb.get(), FIQ_WUQUANT));
    if (!indexed)
        return false;
    if (transparentKey) {
        // The quantiser may move the key colour slightly; mark the palette entry nearest to it.
        const RGBQUAD* palette = FreeImage_GetPalette(indexed.get());
        const unsigned colours = FreeImage_GetColorsUsed(indexed.get());
        int best = -1;
        // The start value 1 << 30 is far above the largest possible distance, 3 * 255² = 195075,
        // so the first palette entry is always taken. best stays -1 only when the palette reports
        // no colours.
        int bestDistance = 1 << 30;
        for (unsigned i = 0; i < colours; ++i) {
            const int dr = palette[i].rgbRed - transparentKey->red();
            const int dg = palette[i].rgbGreen - transparentKey->green();
            const int db = palette[i].rgbBlue - transparentKey->blue();
            // This is the squared RGB distance. For example, key (0, 0, 255) against entry (2, 1,
            // 250) gives 4 + 1 + 25 = 30; only a strictly smaller value replaces the best entry,
            // so ties keep the lower index.
            const int distance = dr * dr + dg * dg + db * db;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = static_cast<int>(i);
            }
        }
        if (best >= 0)
            FreeImage_SetTransparentIndex(indexed.get(), best);
    }
    return save(FIF_GIF, indexed.get(), path, 0);
}

bool WriteTiff(const QImage& image, const QString& path)
{
    // The premultiplied format is used because the TIFF frames are stored with their colour
    // channels premultiplied by alpha.
    const Dib rgba = toDib(image, QImage::Format_ARGB32_Premultiplied);
    return save(FIF_TIFF, rgba.get(), path, TIFF_ADOBE_DEFLATE);
}

} // namespace ImageWriter
