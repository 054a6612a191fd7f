#include "app/app_error.h"
#include "fixtures.h"
#include "skin/dpi.h"
#include "skin/drawing.h"
#include "skin/picture.h"
#include "skin/screen_info.h"
#include "skin/window_icon.h"
#include "support/odd_files.h"
#include "support/program_folder.h"

#include <FreeImage.h>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QWidget>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

int invalidPictureNumber(const QString& file)
{
    try {
        LoadPictureFile(file);
    } catch (const AppError& error) {
        return error.number();
    }
    return 0;
}

// Colours survive each format within its own precision (JPEG is lossy, GIF is quantised).
TEST(LoadPictureFile, DecodesEachFormatAtItsSize)
{
    ProgramFolder folder;
    const struct {
        const char* name;
        int tolerance;
    } cases[] = {{"p.tif", 0}, {"p.gif", 8}, {"p.jpg", 12}};
    const QColor colour(40, 120, 200);
    for (const auto& c : cases) {
        const QString file =
            fixtures::Write(folder.filePath(QLatin1String(c.name)), fixtures::Solid(17, 9, colour));
        const QImage picture = LoadPictureFile(file);
        ASSERT_FALSE(picture.isNull()) << c.name;
        EXPECT_EQ(picture.size(), QSize(17, 9)) << c.name;
        const QColor got = picture.pixelColor(8, 4);
        EXPECT_NEAR(got.red(), colour.red(), c.tolerance) << c.name;
        EXPECT_NEAR(got.green(), colour.green(), c.tolerance) << c.name;
        EXPECT_NEAR(got.blue(), colour.blue(), c.tolerance) << c.name;
    }
}

// Something other than a file of a sensible size as a picture is refused with the reason,
// without a decoder opening it (a pipe would keep it waiting for good).
TEST(LoadPictureFile, OddFilesAreRefusedWithTheReason)
{
    ProgramFolder folder;
    for (const char* extension : {"gif", "jpg", "tif"}) {
        for (const oddfiles::Kind& kind : oddfiles::Kinds()) {
            SCOPED_TRACE(std::string(kind.name) + "." + extension);
            const QString path = folder.filePath(QStringLiteral("%1.%2").arg(kind.name, extension));
            ASSERT_TRUE(oddfiles::Make(kind, path, 257 * 1024 * 1024));
            try {
                LoadPictureFile(path);
                ADD_FAILURE() << "not refused";
            } catch (const AppError& error) {
                EXPECT_EQ(error.number(), ErrorNumber::InvalidPicture);
                EXPECT_TRUE(error.description().startsWith(path + QStringLiteral(": ") +
                                                           QLatin1String(kind.reason)))
                    << error.description().toStdString();
            }
            EXPECT_TRUE(LoadTiffPicture(path).isNull());
        }
    }
}

TEST(LoadPictureFile, RowsComeTopDownAndAlphaSurvives)
{
    ProgramFolder folder;
    QImage picture(4, 2, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    picture.setPixel(0, 0, qRgba(100, 0, 0, 128)); // premultiplied: red 100 at half alpha
    picture.setPixel(3, 1, qRgba(0, 0, 255, 255));
    const QImage loaded =
        LoadPictureFile(fixtures::Write(folder.filePath(QStringLiteral("a.tif")), picture));
    ASSERT_TRUE(loaded.hasAlphaChannel());
    EXPECT_EQ(loaded.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(loaded.pixel(0, 0), qRgba(100, 0, 0, 128));
    EXPECT_EQ(loaded.pixel(3, 1), qRgba(0, 0, 255, 255));
    EXPECT_EQ(qAlpha(loaded.pixel(1, 0)), 0);
}

// A TIFF with 16 bits per channel, written by FreeImage from an 8-bit picture: each sample v is
// stored with v as its high byte and a position-dependent low byte.
enum class Deep { Rgb, Rgba, Grey };

QString writeDeepTiff(const QString& path, const QImage& eightBit, Deep kind)
{
    const FREE_IMAGE_TYPE type = kind == Deep::Rgb    ? FIT_RGB16
                                 : kind == Deep::Rgba ? FIT_RGBA16
                                                      : FIT_UINT16;
    const int width = eightBit.width();
    const int height = eightBit.height();
    FIBITMAP* dib = FreeImage_AllocateT(type, width, height);
    EXPECT_NE(dib, nullptr);
    if (!dib)
        return path;
    const auto deep = [](int v, int x, int y) {
        return static_cast<WORD>(v << 8 | ((x * 37 + y * 11) & 0xff));
    };
    for (int y = 0; y < height; ++y) {
        BYTE* line = FreeImage_GetScanLine(dib, height - 1 - y); // FreeImage rows run bottom-up
        for (int x = 0; x < width; ++x) {
            const QRgb p = eightBit.pixel(x, y); // premultiplied samples, as the frames store them
            if (kind == Deep::Rgb) {
                auto* px = reinterpret_cast<FIRGB16*>(line) + x;
                *px = {deep(qRed(p), x, y), deep(qGreen(p), x, y), deep(qBlue(p), x, y)};
            } else if (kind == Deep::Rgba) {
                auto* px = reinterpret_cast<FIRGBA16*>(line) + x;
                *px = {deep(qRed(p), x, y), deep(qGreen(p), x, y), deep(qBlue(p), x, y),
                       deep(qAlpha(p), x, y)};
            } else {
                reinterpret_cast<WORD*>(line)[x] = deep(qRed(p), x, y);
            }
        }
    }
    EXPECT_TRUE(FreeImage_Save(FIF_TIFF, dib, QFile::encodeName(path).constData(), TIFF_DEFAULT));
    FreeImage_Unload(dib);
    return path;
}

// A picture with a gradient, opaque and (for alpha) partly transparent pixels.
QImage eightBitPattern(bool withAlpha, bool grey)
{
    QImage picture(23, 11, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int a = withAlpha ? (x * 255 / 22) : 255;
            const int r = x * 11 % 256;
            const int g = grey ? r : (y * 23 % 256);
            const int b = grey ? r : ((x + y) * 7 % 256);
            picture.setPixel(x, y, qPremultiply(qRgba(r, g, b, a)));
        }
    return picture;
}

TEST(LoadPictureFile, SixteenBitsPerChannelShowAsTheEightBitPicture)
{
    ProgramFolder folder;
    const struct {
        const char* name;
        Deep kind;
        bool alpha;
    } cases[] = {
        {"rgb16.tif", Deep::Rgb, false},
        {"rgba16.tif", Deep::Rgba, true},
        {"grey16.tif", Deep::Grey, false},
    };
    for (const auto& c : cases) {
        const QImage reference = eightBitPattern(c.alpha, c.kind == Deep::Grey);
        const QString file =
            writeDeepTiff(folder.filePath(QLatin1String(c.name)), reference, c.kind);
        // The 8-bit file of the same picture, through the same loader.
        const QImage eightBitFile = LoadPictureFile(fixtures::Write(
            folder.filePath(QStringLiteral("8bit-") + QLatin1String(c.name)), reference));

        for (const QImage& loaded : {LoadPictureFile(file), LoadTiffPicture(file)}) {
            ASSERT_EQ(loaded.size(), reference.size()) << c.name;
            EXPECT_EQ(loaded.hasAlphaChannel(), c.alpha) << c.name;
            int worst = 0;
            QPoint at;
            for (int y = 0; y < reference.height(); ++y)
                for (int x = 0; x < reference.width(); ++x) {
                    const QRgb got = loaded.pixel(x, y);
                    const QRgb want = eightBitFile.pixel(x, y);
                    const int before = worst;
                    worst = std::max({worst, std::abs(qRed(got) - qRed(want)),
                                      std::abs(qGreen(got) - qGreen(want)),
                                      std::abs(qBlue(got) - qBlue(want)),
                                      std::abs(qAlpha(got) - qAlpha(want))});
                    if (worst > before)
                        at = QPoint(x, y);
                }
            EXPECT_LE(worst, 1) << c.name << " " << std::hex << loaded.pixel(at) << " "
                                << eightBitFile.pixel(at) << " " << reference.pixel(at) << std::dec
                                << " at " << at.x() << "," << at.y();
        }
        EXPECT_TRUE(DescribePictureFile(file).typeShown) << c.name;
    }
}

TEST(LoadPictureFile, FloatingPointSamplesAreInvalidAndDescribed)
{
    ProgramFolder folder;
    const QString file = folder.filePath(QStringLiteral("float.tif"));
    FIBITMAP* dib = FreeImage_AllocateT(FIT_RGBAF, 4, 3);
    ASSERT_NE(dib, nullptr);
    ASSERT_TRUE(FreeImage_Save(FIF_TIFF, dib, QFile::encodeName(file).constData(), TIFF_DEFAULT));
    FreeImage_Unload(dib);

    EXPECT_EQ(invalidPictureNumber(file), ErrorNumber::InvalidPicture);
    EXPECT_TRUE(LoadTiffPicture(file).isNull());
    const PictureFileKind kind = DescribePictureFile(file);
    EXPECT_TRUE(kind.headerRead);
    EXPECT_FALSE(kind.typeShown);
    EXPECT_EQ(kind.format, QStringLiteral("TIFF"));
    EXPECT_TRUE(kind.description.contains(QLatin1String("FIT_RGBAF")))
        << kind.description.toStdString();
    EXPECT_TRUE(kind.description.contains(QLatin1String("float")))
        << kind.description.toStdString();
}

TEST(LoadPictureFile, FileNamesIgnoreLetterCase)
{
    ProgramFolder folder;
    fixtures::Write(folder.filePath(QStringLiteral("Sub/BGPause.GIF")),
                    fixtures::Solid(3, 3, Qt::red));
    EXPECT_EQ(LoadPictureFile(folder.filePath(QStringLiteral("sub/bgpause.gif"))).size(),
              QSize(3, 3));
}

TEST(LoadPictureFile, BadFilesRaiseTheInvalidPictureFailure)
{
    ProgramFolder folder;
    // Good pictures of each format, to cut short.
    QImage noisy(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = 0; x < noisy.width(); ++x)
            noisy.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) & 0xFF));
    QStringList bad;
    for (const char* name : {"good.gif", "good.jpg", "good.tif"}) {
        const QString good = fixtures::Write(folder.filePath(QLatin1String(name)), noisy);
        QFile file(good);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const QString extension = good.section(QLatin1Char('.'), -1);
        bad << folder.write(QStringLiteral("half.") + extension, bytes.left(bytes.size() / 2))
            << folder.write(QStringLiteral("head.") + extension, bytes.left(16))
            << folder.write(QStringLiteral("empty.") + extension, QByteArray())
            << folder.write(QStringLiteral("garbage.") + extension,
                            QByteArray(600, '\x5a') + bytes.mid(600, 10));
        // Header and directory intact, compressed pixel data scrambled (a TIFF keeps its
        // directory after the data): the decoder complains and hands back a damaged picture.
        if (extension == QLatin1String("tif")) {
            QByteArray scrambled = bytes;
            scrambled.replace(64, 256, QByteArray(256, '\x5a'));
            bad << folder.write(QStringLiteral("scrambled.tif"), scrambled);
        }
        // A harmless flaw first (which libjpeg reports, and then reports nothing more), and the
        // file cut short after it.
        if (extension == QLatin1String("jpg")) {
            QByteArray stray = bytes;
            stray.insert(stray.indexOf(QByteArrayView("\xFF\xDA", 2)), "\x12\x34", 2);
            bad << folder.write(QStringLiteral("strayhalf.jpg"), stray.left(stray.size() * 3 / 4));
        }
    }
    bad << folder.filePath(QStringLiteral("missing.gif"))
        << folder.write(QStringLiteral("picture.xyz"), QByteArray("not looked at"))
        << folder.write(QStringLiteral("noextension"), QByteArray("GIF89a"));
    for (const QString& file : bad)
        EXPECT_EQ(invalidPictureNumber(file), ErrorNumber::InvalidPicture) << file.toStdString();
}

// Stray bytes before a marker: libjpeg reports them, skips them and decodes every pixel, so the
// picture is the clean file's.
TEST(LoadPictureFile, JpegWithStrayBytesBeforeAMarkerDecodesAsTheCleanFile)
{
    ProgramFolder folder;
    QImage noisy(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = 0; x < noisy.width(); ++x)
            noisy.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) & 0xFF));
    const QString clean = fixtures::Write(folder.filePath(QStringLiteral("clean.jpg")), noisy);
    QFile file(clean);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QImage expected = LoadPictureFile(clean);

    // Before the start of the scan, the first Huffman table and the end of the picture.
    for (const char* marker : {"\xFF\xDA", "\xFF\xC4", "\xFF\xD9"}) {
        const qsizetype at = bytes.indexOf(QByteArrayView(marker, 2));
        ASSERT_GT(at, 0) << static_cast<int>(static_cast<unsigned char>(marker[1]));
        QByteArray flawed = bytes;
        flawed.insert(at, "\x00\x7f", 2);
        const QString path = folder.write(
            QStringLiteral("flawed%1.jpg").arg(static_cast<unsigned char>(marker[1]), 0, 16),
            flawed);
        QImage picture;
        EXPECT_NO_THROW(picture = LoadPictureFile(path)) << path.toStdString();
        EXPECT_EQ(picture, expected) << path.toStdString();
    }
}

// A little-endian TIFF header of an uncompressed RGBA picture with bitsPerSample bits per
// sample, whose pixel data is left out; with a tile size, the picture is stored in tiles.
QByteArray tiffHeader(quint32 width, quint32 height, quint16 bitsPerSample, quint32 tile = 0)
{
    QByteArray bytes("II*\0\x08\0\0\0", 8);
    const auto u16 = [&bytes](quint16 v) { bytes.append(reinterpret_cast<const char*>(&v), 2); };
    const auto u32 = [&bytes](quint32 v) { bytes.append(reinterpret_cast<const char*>(&v), 4); };
    const quint16 entries = tile ? 12 : 11;
    const quint32 afterDirectory = 8 + 2 + entries * 12 + 4;
    const auto entry = [&](quint16 tag, quint16 type, quint32 count, quint32 value) {
        u16(tag), u16(type), u32(count), u32(value);
    };
    const quint32 bytesPerPixel = 4 * (bitsPerSample / 8);
    u16(entries);
    entry(256, 4, 1, width);
    entry(257, 4, 1, height);
    entry(258, 3, 4, afterDirectory); // four sample sizes, stored after the directory
    entry(259, 3, 1, 1);              // no compression
    entry(262, 3, 1, 2);              // RGB
    if (!tile)
        entry(273, 4, 1, afterDirectory + 8);
    entry(277, 3, 1, 4); // samples per pixel
    if (tile) {
        entry(284, 3, 1, 1);
        entry(322, 4, 1, tile);
        entry(323, 4, 1, tile);
        entry(324, 4, 1, afterDirectory + 8);
        entry(325, 4, 1, tile * tile * bytesPerPixel);
    } else {
        entry(278, 4, 1, height);
        entry(279, 4, 1, width * height * bytesPerPixel);
        entry(284, 3, 1, 1); // samples side by side
    }
    entry(338, 3, 1, 2); // the fourth sample is alpha
    u32(0);
    for (int i = 0; i < 4; ++i)
        u16(bitsPerSample);
    return bytes + QByteArray(64, '\0');
}

// A progressive grey JPEG of side x side pixels (side / 8 squared blocks, 16384 to 32767 of them)
// stored in the given number of scans, each ending every block's coefficients with one run.
QByteArray progressiveJpeg(quint16 side, int scans)
{
    QByteArray bytes("\xFF\xD8", 2);
    bytes += QByteArray("\xFF\xDB\x00\x43\x00", 5) + QByteArray(64, '\x01'); // all ones
    bytes += QByteArray("\xFF\xC2\x00\x0B\x08", 5); // progressive, 8-bit samples
    const char size[2] = {char(side >> 8), char(side & 0xFF)};
    bytes += QByteArray(size, 2) + QByteArray(size, 2) + QByteArray("\x01\x01\x11\x00", 4);
    // One-bit Huffman codes: a DC difference of 0, and a run of 2^14 + n ends of block.
    for (const char* table : {"\x00\x01", "\x10\x01"})
        bytes += QByteArray("\xFF\xC4\x00\x14", 4) + QByteArray(table, 2) + QByteArray(15, '\0') +
                 (table[0] ? '\xE0' : '\0');
    const int runExtra = (side / 8) * (side / 8) - (1 << 14);
    // Per scan: the coefficients 1 to 63 of the one component, then the code (0), the run's 14
    // extra bits and a padding bit of 1.
    const QByteArray data{char(runExtra >> 7), char(((runExtra & 0x7F) << 1) | 1)};
    for (int i = 0; i < scans; ++i)
        bytes += QByteArray("\xFF\xDA\x00\x08\x01\x01\x00\x01\x3F\x00", 10) + data;
    return bytes + QByteArray("\xFF\xD9", 2);
}

// Pictures are decoded up to 8192 pixels a side and 256 MiB of pixels. A header that claims
// more is refused before a pixel is decoded (FreeImage would allocate what it claims, and the
// conversions copy it again), with a message naming the file and its claimed size.
TEST(LoadPictureFile, HeadersClaimingTooLargeAPictureAreRefusedBeforeDecoding)
{
    ProgramFolder folder;
    const auto real = [&](const char* name, int width, int height) {
        return fixtures::Write(folder.filePath(QLatin1String(name)),
                               fixtures::Solid(width, height, Qt::darkCyan));
    };
    const struct {
        QString file;
        QSize claimed;
        bool decodes;
    } cases[] = {
        {real("wide.gif", 8192, 1), {8192, 1}, true},
        {real("wider.gif", 8193, 1), {8193, 1}, false},
        {real("tall.jpg", 8, 8192), {8, 8192}, true},
        {real("taller.jpg", 8, 8193), {8, 8193}, false},
        {real("wide.tif", 8192, 1), {8192, 1}, true},
        {real("wider.tif", 8193, 1), {8193, 1}, false},
        // 64 bits a pixel: sides within bounds, 64 KiB past 256 MiB of pixels.
        {folder.write(QStringLiteral("deep.tif"), tiffHeader(8192, 4097, 16)), {8192, 4097}, false},
        // Every scan of a progressive JPEG is a pass over the whole picture: at most as many as
        // 16 scans of 8192 x 8192 pixels (1000 such scans of 8192 x 8192 took 20 seconds).
        {folder.write(QStringLiteral("scans.jpg"), progressiveJpeg(1024, 1024)),
         {1024, 1024},
         true},
        {folder.write(QStringLiteral("more.jpg"), progressiveJpeg(1024, 1025)),
         {1024, 1024},
         false},
        // A TIFF gives the size of its tiles apart from the picture's: 16 x 16 pixels in tiles
        // of 65520 x 65520 (a 12 GB tile).
        {folder.write(QStringLiteral("tiles.tif"), tiffHeader(16, 16, 8, 65520)), {16, 16}, false},
        // 54 bytes whose first frame claims 55551 x 55807 pixels (a 12 GB decode).
        {folder.write(QStringLiteral("frame.gif"),
                      QByteArray::fromBase64("R0lGODlhDAAAAAAAACErBAgKAAAALAAAAAD/2P/ZAAAT8ARAKw2H"
                                             "iC2G9wKBGEVplgYSAQA7")),
         {55551, 55807},
         false},
    };
    for (const auto& c : cases) {
        const QString size =
            QStringLiteral("%1 x %2").arg(c.claimed.width()).arg(c.claimed.height());
        const bool tiff = c.file.endsWith(QLatin1String(".tif"));
        if (c.decodes) {
            EXPECT_EQ(LoadPictureFile(c.file).size(), c.claimed) << c.file.toStdString();
            if (tiff) {
                EXPECT_EQ(LoadTiffPicture(c.file).size(), c.claimed) << c.file.toStdString();
            }
            continue;
        }
        try {
            LoadPictureFile(c.file);
            ADD_FAILURE() << "decoded " << c.file.toStdString();
        } catch (const AppError& error) {
            EXPECT_EQ(error.number(), ErrorNumber::InvalidPicture);
            EXPECT_TRUE(error.description().contains(c.file)) << error.what();
            EXPECT_TRUE(error.description().contains(size)) << error.what();
        }
        if (tiff) {
            EXPECT_TRUE(LoadTiffPicture(c.file).isNull()) << c.file.toStdString();
        }
    }
}

TEST(LoadTiffPicture, ReadsTiffWhateverTheNameAndNeverFails)
{
    ProgramFolder folder;
    const QString tiff = fixtures::Write(folder.filePath(QStringLiteral("right.tif")),
                                         fixtures::Solid(5, 6, Qt::blue));
    QFile::copy(tiff, folder.filePath(QStringLiteral("right.dat")));
    EXPECT_EQ(LoadTiffPicture(folder.filePath(QStringLiteral("right.dat"))).size(), QSize(5, 6));
    const QString broken =
        folder.write(QStringLiteral("broken.tif"), QByteArray("II*\0garbage", 11));
    EXPECT_TRUE(LoadTiffPicture(broken).isNull());
    EXPECT_TRUE(LoadTiffPicture(folder.filePath(QStringLiteral("none.tif"))).isNull());
}

TEST(TransparentBlt, KeyColourPixelsLeaveTheDestination)
{
    QImage source(3, 1, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(255, 0, 0));
    source.setPixel(1, 0, qRgb(0, 255, 0));
    source.setPixel(2, 0, qRgb(255, 0, 0));
    QImage destination(5, 2, QImage::Format_RGB32);
    destination.fill(qRgb(0, 0, 255));
    TransparentBlt(destination, 1, 1, 3, 1, source, 0, 0, source.pixel(0, 0));
    const QRgb blue = qRgb(0, 0, 255);
    EXPECT_EQ(destination.pixel(1, 1), blue);
    EXPECT_EQ(destination.pixel(2, 1), qRgb(0, 255, 0));
    EXPECT_EQ(destination.pixel(3, 1), blue);
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(destination.pixel(x, 0), blue) << x;
}

TEST(AlphaBlend, PremultipliedSourceOverAndRefusalWithoutAlpha)
{
    QImage destination(2, 1, QImage::Format_ARGB32_Premultiplied);
    destination.fill(qRgb(0, 0, 200));
    QImage source(2, 1, QImage::Format_ARGB32_Premultiplied);
    source.setPixel(0, 0, qRgba(100, 0, 0, 128)); // result: 100 + 0, 0, 200 * 127 / 255
    source.setPixel(1, 0, qRgba(0, 0, 0, 0));
    {
        QPainter painter(&destination);
        ASSERT_TRUE(AlphaBlend(painter, 0, 0, source));
    }
    const QRgb blended = destination.pixel(0, 0);
    EXPECT_NEAR(qRed(blended), 100, 1);
    EXPECT_NEAR(qBlue(blended), 200 * 127 / 255, 1);
    EXPECT_EQ(destination.pixel(1, 0), qRgb(0, 0, 200));

    QPainter painter(&destination);
    EXPECT_FALSE(AlphaBlend(painter, 0, 0, fixtures::Solid(2, 1, Qt::red)));
    painter.end();
    EXPECT_EQ(destination.pixel(1, 0), qRgb(0, 0, 200));
}

TEST(Dpi, ControlsKeepTheirDesignedPixelSizes)
{
    QWidget form;
    form.resize(500, 400);
    auto* label = new QLabel(&form);
    label->setGeometry(25, 50, 125, 30);
    QFont font = label->font();
    font.setPointSizeF(15);
    label->setFont(font);
    auto* sized = new QLabel(&form);
    sized->setProperty("AutoSize", true);
    sized->setGeometry(10, 10, 40, 20);

    const struct {
        double dpi;
        QRect label;
        double points;
        QRect sized;
        QSize form;
    } cases[] = {
        {96, {25, 50, 125, 30}, 15, {10, 10, 40, 20}, {500, 400}},
        {120, {20, 40, 100, 24}, 12, {8, 8, 40, 20}, {400, 320}},
    };
    for (const auto& c : cases) {
        form.resize(500, 400);
        label->setGeometry(25, 50, 125, 30);
        label->setFont(font);
        sized->setGeometry(10, 10, 40, 20);
        ScaleForDpi(&form, FixedScreenInfo({1280, 1024}, c.dpi, c.dpi));
        EXPECT_EQ(form.size(), c.form) << c.dpi;
        EXPECT_EQ(label->geometry(), c.label) << c.dpi;
        EXPECT_DOUBLE_EQ(label->font().pointSizeF(), c.points) << c.dpi;
        EXPECT_EQ(sized->geometry(), c.sized) << c.dpi;
    }
}

TEST(Dpi, NestedFontsAreScaledOnce)
{
    QWidget container;
    QFont font = container.font();
    font.setPointSizeF(15);
    container.setFont(font);
    auto* child = new QLabel(&container);
    ScaleControlsForDpi({&container, child}, FixedScreenInfo({1280, 1024}, 120, 120));
    EXPECT_DOUBLE_EQ(container.font().pointSizeF(), 12);
    EXPECT_DOUBLE_EQ(child->font().pointSizeF(), 12);
}

TEST(SetWindowIcon, SetsTheCompiledInIconOnWindowAndOwner)
{
    QWidget owner;
    QWidget dialog(&owner, Qt::Dialog);
    EXPECT_TRUE(SetWindowIcon(&dialog, QStringLiteral("AAA"), true));
    EXPECT_FALSE(dialog.windowIcon().isNull());
    EXPECT_FALSE(owner.windowIcon().availableSizes().isEmpty());
    const QImage small = dialog.windowIcon().pixmap(16, 16).toImage();
    EXPECT_EQ(small.size(), QSize(16, 16));
    EXPECT_GT(qAlpha(small.pixel(8, 8)), 0);

    QWidget other;
    EXPECT_FALSE(SetWindowIcon(&other, QStringLiteral("missing"), false));
    EXPECT_TRUE(other.windowIcon().availableSizes().isEmpty());
}

} // namespace
