// The build-time picture writer, read back through the program's own picture loader.

#include "image_writer.h"
#include "skin/picture.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A 4 x 2 picture: opaque and half-transparent colours, a fully transparent pixel.
QImage samplePicture()
{
    QImage picture(4, 2, QImage::Format_ARGB32);
    const QRgb pixels[8] = {qRgba(255, 0, 0, 255),    qRgba(0, 255, 0, 255),
                            qRgba(0, 0, 255, 255),    qRgba(255, 255, 255, 255),
                            qRgba(200, 100, 50, 128), qRgba(10, 20, 30, 64),
                            qRgba(0, 0, 0, 0),        qRgba(255, 200, 0, 200)};
    for (int i = 0; i < 8; ++i)
        picture.setPixel(i % 4, i / 4, pixels[i]);
    return picture;
}

TEST(ImageWriter, TiffKeepsPremultipliedAlphaExactly)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QImage original = samplePicture();
    const QString file = folder.filePath(QStringLiteral("frame.tif"));
    ASSERT_TRUE(ImageWriter::WriteTiff(original, file));

    const QImage loaded = LoadPictureFile(file);
    ASSERT_EQ(loaded.size(), original.size());
    ASSERT_TRUE(loaded.hasAlphaChannel());
    const QImage expected = original.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            const QRgb want = expected.pixel(x, y);
            const QRgb got =
                loaded.convertToFormat(QImage::Format_ARGB32_Premultiplied).pixel(x, y);
            EXPECT_EQ(got, want) << "pixel " << x << "," << y;
        }
    // Stored premultiplied: the raw colour of the half-transparent pixel is about half.
    const QRgb raw = reinterpret_cast<const QRgb*>(
        loaded.convertToFormat(QImage::Format_ARGB32_Premultiplied).constScanLine(1))[0];
    EXPECT_NEAR(qRed(raw), 100, 1);
    EXPECT_EQ(qAlpha(raw), 128);
}

TEST(ImageWriter, GifAndJpegDecodeToTheColoursDrawn)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(QColor(30, 120, 220));
    picture.setPixel(0, 0, qRgb(240, 240, 240)); // top-left key colour of fixed pictures
    const struct {
        const char* name;
        bool (*write)(const QImage&, const QString&);
        int tolerance;
    } cases[] = {
        {"p.gif", [](const QImage& i, const QString& f) { return ImageWriter::WriteGif(i, f); }, 0},
        {"p.jpg", [](const QImage& i, const QString& f) { return ImageWriter::WriteJpeg(i, f); },
         12},
    };
    for (const auto& c : cases) {
        const QString file = folder.filePath(QLatin1String(c.name));
        ASSERT_TRUE(c.write(picture, file)) << c.name;
        const QImage loaded = LoadPictureFile(file);
        ASSERT_EQ(loaded.size(), picture.size()) << c.name;
        const QColor middle = loaded.pixelColor(8, 4);
        EXPECT_NEAR(middle.red(), 30, c.tolerance) << c.name;
        EXPECT_NEAR(middle.green(), 120, c.tolerance) << c.name;
        EXPECT_NEAR(middle.blue(), 220, c.tolerance) << c.name;
        if (c.tolerance == 0) {
            EXPECT_EQ(loaded.pixel(0, 0) & 0xffffff, qRgb(240, 240, 240) & 0xffffff);
        }
    }
}

} // namespace
