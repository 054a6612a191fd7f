#include "skin/picture.h"

#include "app/app_error.h"
#include "app/paths.h"
#include "app/picture_bounds.h"
#include "app/regular_file.h"
#include "skin/dib.h"
#include "skin/logging.h"

#include <FreeImage.h>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <tiffio.h>

namespace {

// FreeImage reports decoding trouble through one process-wide message callback, often while still
// handing back a picture. Most of it is harmless: a JPEG with stray bytes before a marker says so
// and decodes to every pixel. What makes a picture unusable is data that is missing: a truncated
// file (libjpeg fills the rest with grey, libtiff leaves a strip empty) or a scan whose data
// breaks off. The callback notes such reports for the decode running on this thread.
struct DecodeReport {
    bool active = false;
    bool dataMissing = false;
    bool jpegWarned = false; // libjpeg said something (it reports only its first warning)
};
thread_local DecodeReport t_report;

// Messages of a decoder that lost part of the picture's data.
bool reportsMissingData(const char* message)
{
    static const char* const kMissing[] = {
        "Premature end of JPEG file",    // libjpeg: the file ends inside the picture
        "premature end of data segment", // libjpeg: a scan's data breaks off at a marker
        "instead of RST",                // libjpeg: data lost up to the next restart marker
        "bad Huffman code",              // libjpeg: the rest of a scan segment is dropped
        "Image may be incomplete",       // FreeImage TIFF: a strip did not decode
    };
    for (const char* missing : kMissing)
        if (std::strstr(message, missing))
            return true;
    return false;
}

void onFreeImageMessage(FREE_IMAGE_FORMAT format, const char* message)
{
    qCDebug(lcSkin) << "FreeImage" << static_cast<int>(format) << message;
    if (!t_report.active || !message)
        return;
    if (reportsMissingData(message))
        t_report.dataMissing = true;
    if (format == FIF_JPEG)
        t_report.jpegWarned = true;
}

// libjpeg reports only the first warning of a decode, so after a harmless one a truncated file
// goes unreported. A file that was not cut short holds an end-of-image marker after its last
// scan's start (marker bytes never occur inside entropy-coded data).
bool jpegReachesItsEnd(const QString& file)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = input.readAll();
    const qsizetype lastScan = bytes.lastIndexOf(QByteArrayView("\xFF\xDA", 2));
    return lastScan >= 0 && bytes.indexOf(QByteArrayView("\xFF\xD9", 2), lastScan) >= 0;
}

// FreeImage reads TIFF files through the system libtiff, which reports to handlers of its own:
// by default straight to standard error, dozens of lines for every frame read (FreeImage asks
// for every EXIF tag, and libtiff reports each one a file lacks as an error). Decoding failures
// reach FreeImage's message callback above as well, so these are diagnostics only.
void onTiffMessage(const char* module, const char* format, va_list args)
{
    // Decoding one frame raises dozens of these: format them only when someone reads them.
    if (!lcSkin().isDebugEnabled())
        return;
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    qCDebug(lcSkin) << "libtiff" << (module ? module : "") << text;
}

void installMessageHandler()
{
    static const bool installed = [] {
        FreeImage_SetOutputMessage(onFreeImageMessage);
        TIFFSetWarningHandler(onTiffMessage);
        TIFFSetErrorHandler(onTiffMessage);
        return true;
    }();
    Q_UNUSED(installed);
}

// FreeImage has no header-only load for GIF: asked for one, it decodes the whole frame. Its
// reader first walks every block of the file to the trailer (failing when the file ends before
// it), then decodes the first image descriptor's frame at that descriptor's size, with 1, 4 or
// 8 bits per pixel after the size of the colour table in use. This walk is the same.
std::optional<PictureHeader> gifHeader(QByteArrayView bytes)
{
    const qsizetype size = bytes.size();
    const auto* b = reinterpret_cast<const uchar*>(bytes.data());
    if (size < 13 || !(bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")))
        return std::nullopt;
    const auto bitsFor = [](int colours) { return colours <= 2 ? 1 : colours <= 16 ? 4 : 8; };
    int globalColours = 0;
    qsizetype pos = 13;
    if (b[10] & 0x80) {
        globalColours = 2 << (b[10] & 0x07);
        pos += 3 * globalColours;
    }
    std::optional<PictureHeader> first;
    for (;;) {
        if (pos >= size)
            return std::nullopt;
        const uchar block = b[pos++];
        if (block == 0x3B) // trailer
            break;
        if (block == 0x2C) { // image descriptor: left, top, width, height, flags
            if (pos + 8 >= size)
                return std::nullopt;
            const uchar flags = b[pos + 8];
            if (!first) {
                const int colours = (flags & 0x80) ? 2 << (flags & 0x07) : globalColours;
                first = PictureHeader{qFromLittleEndian<quint16>(b + pos + 4),
                                      qFromLittleEndian<quint16>(b + pos + 6),
                                      colours ? bitsFor(colours) : 8};
            }
            pos += 9;
            if (flags & 0x80)
                pos += 3 * (2 << (flags & 0x07));
            pos += 1;               // LZW minimum code size
        } else if (block == 0x21) { // extension label
            if (pos >= size)
                return std::nullopt;
            pos += 1;
        } else {
            return std::nullopt;
        }
        // Data sub-blocks, each led by its length, up to an empty one.
        for (;;) {
            if (pos >= size)
                return std::nullopt;
            const uchar length = b[pos++];
            if (length == 0)
                break;
            pos += length;
        }
    }
    return first;
}

// A TIFF's first directory (the picture FreeImage decodes), read with libtiff: its size, depth
// and the size of one tile or strip, which the file gives apart from the picture's size (a 16
// x 16 picture in tiles of 65520 x 65520 pixels had FreeImage allocate 12 GB for one tile).
std::optional<PictureHeader> tiffHeader(const QString& file)
{
    TIFF* tiff = TIFFOpen(QFile::encodeName(file).constData(), "r");
    if (!tiff)
        return std::nullopt;
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t bitsPerSample = 1;
    uint16_t samplesPerPixel = 1;
    std::optional<PictureHeader> header;
    if (TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) &&
        TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height) &&
        TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bitsPerSample) &&
        TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samplesPerPixel)) {
        const uint64_t block = TIFFIsTiled(tiff) ? TIFFTileSize64(tiff) : TIFFStripSize64(tiff);
        header = PictureHeader{width, height, bitsPerSample * samplesPerPixel, 1,
                               static_cast<qint64>(std::min<uint64_t>(block, INT64_MAX))};
    }
    TIFFClose(tiff);
    return header;
}

// The size a picture file claims, read without decoding a pixel: GIF by the walk above, JPEG
// from its markers (FreeImage's header-only load of a JPEG starts libjpeg's decompression,
// which allocates every coefficient of a picture stored in several scans), TIFF with libtiff,
// other formats through FreeImage's header-only load. Nothing when the header does not read,
// or when the format has no header-only load (FreeImage would allocate the pixels to learn the
// size).
std::optional<PictureHeader> readHeader(FREE_IMAGE_FORMAT format, const QString& file)
{
    installMessageHandler();
    if (format == FIF_TIFF)
        return tiffHeader(file);
    if (format == FIF_GIF || format == FIF_JPEG) {
        const auto read = format == FIF_GIF ? gifHeader : ReadJpegHeader;
        QFile input(file);
        if (!input.open(QIODevice::ReadOnly))
            return std::nullopt;
        if (const uchar* mapped = input.map(0, input.size()))
            return read(QByteArrayView(reinterpret_cast<const char*>(mapped), input.size()));
        return read(input.readAll());
    }
    if (!FreeImage_FIFSupportsNoPixels(format))
        return std::nullopt;
    const Dib dib(FreeImage_Load(format, QFile::encodeName(file).constData(), FIF_LOAD_NOPIXELS));
    if (!dib)
        return std::nullopt;
    return PictureHeader{FreeImage_GetWidth(dib.get()), FreeImage_GetHeight(dib.get()),
                         static_cast<int>(FreeImage_GetBPP(dib.get()))};
}

// Why a file is not decoded at all: its header does not read, or claims too large a picture.
// Nothing when it may be decoded.
std::optional<QString> refusalBeforeDecoding(FREE_IMAGE_FORMAT format, const QString& file)
{
    const std::optional<PictureHeader> header = readHeader(format, file);
    if (!header)
        return QStringLiteral("Invalid picture: %1").arg(file);
    if (!WithinPictureBounds(*header)) {
        const QString refusal =
            QStringLiteral("Invalid picture: %1 %2").arg(file, PictureBoundsReason(*header));
        qCDebug(lcSkin).noquote() << refusal;
        return refusal;
    }
    return std::nullopt;
}

// Decodes one file; a picture is returned only when FreeImage decoded all of its data.
Dib decode(FREE_IMAGE_FORMAT format, const QString& file)
{
    if (file.isEmpty())
        return {};
    installMessageHandler();
    t_report = DecodeReport{true};
    Dib dib(FreeImage_Load(format, QFile::encodeName(file).constData(), 0));
    const DecodeReport report = t_report;
    t_report = DecodeReport{};
    if (dib && (report.dataMissing ||
                (format == FIF_JPEG && report.jpegWarned && !jpegReachesItsEnd(file)))) {
        qCDebug(lcSkin) << "incomplete picture" << file;
        dib.reset();
    }
    return dib;
}

// Copies FreeImage's bottom-up rows into a top-down QImage of the same memory layout.
QImage copyRows(FIBITMAP* dib, QImage::Format format)
{
    const int width = static_cast<int>(FreeImage_GetWidth(dib));
    const int height = static_cast<int>(FreeImage_GetHeight(dib));
    QImage image(width, height, format);
    if (image.isNull())
        return image;
    const BYTE* bits = FreeImage_GetBits(dib);
    const unsigned pitch = FreeImage_GetPitch(dib);
    const auto rowBytes = static_cast<size_t>(std::min<qsizetype>(image.bytesPerLine(), pitch));
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), bits + static_cast<size_t>(height - 1 - y) * pitch,
                    rowBytes);
    return image;
}

QList<QRgb> colourTable(FIBITMAP* dib)
{
    const BITMAPINFO* info = FreeImage_GetInfo(dib);
    const BITMAPINFOHEADER* header = FreeImage_GetInfoHeader(dib);
    unsigned colours = header->biClrUsed ? header->biClrUsed : (1u << header->biBitCount);
    colours = std::min(colours, 256u);
    QList<QRgb> table;
    table.reserve(static_cast<qsizetype>(colours));
    for (unsigned i = 0; i < colours; ++i) {
        const RGBQUAD& c = info->bmiColors[i];
        table.append(qRgb(c.rgbRed, c.rgbGreen, c.rgbBlue));
    }
    return table;
}

// Skin authors' tools write TIFF frames with 16 bits per channel. They are brought down to 8 bits
// per channel (the high byte of each sample, so a sample written as v * 257 comes back as v), as
// the 8-bit file of the same picture would decode: RGB to 24 bits, RGBA to 32 bits keeping its
// alpha (premultiplied samples stay premultiplied), grey to an 8-bit grey ramp. Other sample
// types (floating point, complex, 32-bit integers) have no such reading and stay unreadable.
Dib toEightBitsPerChannel(FIBITMAP* dib)
{
    switch (FreeImage_GetImageType(dib)) {
    case FIT_RGB16:
        return Dib(FreeImage_ConvertTo24Bits(dib));
    case FIT_RGBA16:
        return Dib(FreeImage_ConvertTo32Bits(dib));
    case FIT_UINT16:
        return Dib(FreeImage_ConvertTo8Bits(dib));
    default:
        return {};
    }
}

// The screen picture of a decoded image, made from its header, palette and pixels.
QImage toImage(FIBITMAP* decoded)
{
    Dib eightBits;
    FIBITMAP* source = decoded;
    if (FreeImage_GetImageType(source) != FIT_BITMAP) {
        eightBits = toEightBitsPerChannel(source);
        source = eightBits.get();
        if (!source || FreeImage_GetImageType(source) != FIT_BITMAP)
            return {};
    }
    Dib converted;
    FIBITMAP* dib = source;
    unsigned bpp = FreeImage_GetInfoHeader(dib)->biBitCount;
    // Depths without a QImage layout of their own (4 and 16 bits) are widened first.
    if (bpp == 4) {
        converted.reset(FreeImage_ConvertTo8Bits(dib));
        dib = converted.get();
    } else if (bpp == 16) {
        converted.reset(FreeImage_ConvertTo24Bits(dib));
        dib = converted.get();
    }
    if (!dib || !FreeImage_GetBits(dib))
        return {};
    bpp = FreeImage_GetInfoHeader(dib)->biBitCount;
    switch (bpp) {
    case 32:
        return copyRows(dib, QImage::Format_ARGB32_Premultiplied);
    case 24:
        return copyRows(dib, QImage::Format_BGR888).convertToFormat(QImage::Format_RGB32);
    case 8:
    case 1: {
        QImage indexed = copyRows(dib, bpp == 8 ? QImage::Format_Indexed8 : QImage::Format_Mono);
        indexed.setColorTable(colourTable(dib));
        return indexed.convertToFormat(QImage::Format_RGB32);
    }
    default:
        return {};
    }
}

[[noreturn]] void raiseInvalid(const QString& description)
{
    throw AppError(ErrorNumber::InvalidPicture, QStringLiteral("LoadPictureFile"), description);
}

[[noreturn]] void raiseInvalidFile(const QString& file)
{
    raiseInvalid(QStringLiteral("Invalid picture: %1").arg(file));
}

} // namespace

std::optional<PictureHeader> ReadPictureHeader(const QString& requested)
{
    const QString file = ResolvePath(requested);
    const QByteArray name = QFile::encodeName(file);
    const FREE_IMAGE_FORMAT format = FreeImage_GetFIFFromFilename(name.constData());
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format))
        return std::nullopt;
    return readHeader(format, file);
}

QImage LoadPictureFile(const QString& requested)
{
    const QString file = ResolvePath(requested);
    const QByteArray name = QFile::encodeName(file);
    const FREE_IMAGE_FORMAT format = FreeImage_GetFIFFromFilename(name.constData());
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format))
        raiseInvalidFile(file);
    // The decoders open the file themselves and would wait on a pipe for good.
    if (const std::optional<FileRefusal> refusal = CheckRegularFile(file, FileBound::Picture))
        raiseInvalid(refusal->reason);
    if (const std::optional<QString> refusal = refusalBeforeDecoding(format, file))
        raiseInvalid(*refusal);
    const Dib dib = decode(format, file);
    if (!dib)
        raiseInvalidFile(file);
    QImage image = toImage(dib.get());
    if (image.isNull())
        raiseInvalidFile(file);
    return image;
}

PictureFileKind DescribePictureFile(const QString& requested)
{
    PictureFileKind kind;
    const QString file = ResolvePath(requested);
    if (file.isEmpty() || CheckRegularFile(file, FileBound::Picture))
        return kind;
    installMessageHandler();
    const QByteArray name = QFile::encodeName(file);
    FREE_IMAGE_FORMAT format = FreeImage_GetFileType(name.constData(), 0);
    if (format == FIF_UNKNOWN)
        format = FreeImage_GetFIFFromFilename(name.constData());
    if (format == FIF_UNKNOWN)
        return kind;
    kind.format = QString::fromLatin1(FreeImage_GetFormatFromFIF(format));
    kind.description = kind.format;
    if (!FreeImage_FIFSupportsReading(format) || !FreeImage_FIFSupportsNoPixels(format))
        return kind;
    const Dib dib(FreeImage_Load(format, name.constData(), FIF_LOAD_NOPIXELS));
    if (!dib)
        return kind;
    kind.headerRead = true;
    const FREE_IMAGE_TYPE type = FreeImage_GetImageType(dib.get());
    const unsigned bpp = FreeImage_GetBPP(dib.get());
    struct TypeText {
        FREE_IMAGE_TYPE type;
        const char* name;
        const char* samples;
    };
    static const TypeText kTypes[] = {
        {FIT_BITMAP, "FIT_BITMAP", nullptr},
        {FIT_UINT16, "FIT_UINT16", "16-bit grey"},
        {FIT_INT16, "FIT_INT16", "16-bit signed grey"},
        {FIT_UINT32, "FIT_UINT32", "32-bit grey"},
        {FIT_INT32, "FIT_INT32", "32-bit signed grey"},
        {FIT_FLOAT, "FIT_FLOAT", "32-bit float grey"},
        {FIT_DOUBLE, "FIT_DOUBLE", "64-bit float grey"},
        {FIT_COMPLEX, "FIT_COMPLEX", "64-bit float complex"},
        {FIT_RGB16, "FIT_RGB16", "RGB, 16 bits per channel"},
        {FIT_RGBA16, "FIT_RGBA16", "RGBA, 16 bits per channel"},
        {FIT_RGBF, "FIT_RGBF", "RGB, 32-bit float per channel"},
        {FIT_RGBAF, "FIT_RGBAF", "RGBA, 32-bit float per channel"},
    };
    QString samples = QStringLiteral("%1 bits per pixel").arg(bpp);
    QString typeName = QStringLiteral("type %1").arg(static_cast<int>(type));
    for (const TypeText& t : kTypes) {
        if (t.type != type)
            continue;
        typeName = QLatin1String(t.name);
        if (t.samples)
            samples = QLatin1String(t.samples);
    }
    kind.description = QStringLiteral("%1 %2 (%3)").arg(kind.format, samples, typeName);
    kind.typeShown =
        type == FIT_BITMAP || type == FIT_RGB16 || type == FIT_RGBA16 || type == FIT_UINT16;
    return kind;
}

QImage LoadTiffPicture(const QString& requested)
{
    const QString file = ResolvePath(requested);
    if (file.isEmpty() || CheckRegularFile(file, FileBound::Picture))
        return {};
    if (refusalBeforeDecoding(FIF_TIFF, file))
        return {};
    const Dib dib = decode(FIF_TIFF, file);
    return dib ? toImage(dib.get()) : QImage();
}
