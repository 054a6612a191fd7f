/*
 * Builds test pictures in memory and writes them, or a whole skin folder, to disk in the format
 * named by the file extension. Write creates the parent folder before saving, and WriteSkin uses
 * Write for its three button pictures before writing Skin.ini.
 */
#include "fixtures.h"

#include "image_writer.h"
#include "support/program_folder.h"

#include <QDir>
#include <QPainter>

namespace fixtures {

QImage Solid(int width, int height, const QColor& colour)
{
    // RGB32 has no alpha channel, so any transparency can come only from the key colour.
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

QImage ButtonPicture(int width, int height, const QColor& colour)
{
    QImage picture = Solid(width, height, colour);
    // Marks a triangle in each corner: x 0 to 2 on row 0, 0 to 1 on row 1, 0 on row 2, so 6 pixels
    // per corner.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x + y < 3; ++x) {
            picture.setPixelColor(x, y, kKey);
            picture.setPixelColor(width - 1 - x, y, kKey);
            picture.setPixelColor(x, height - 1 - y, kKey);
            picture.setPixelColor(width - 1 - x, height - 1 - y, kKey);
        }
    return picture;
}

QString Write(const QString& path, const QImage& picture)
{
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    // The text after the last dot, lowercased so ".GIF" and ".gif" match; any extension other than
    // tif or gif is written as JPEG.
    const QString extension = path.section(QLatin1Char('.'), -1).toLower();
    if (extension == QLatin1String("tif"))
        ImageWriter::WriteTiff(picture, path);
    else if (extension == QLatin1String("gif"))
        ImageWriter::WriteGif(picture, path);
    else
        ImageWriter::WriteJpeg(picture, path);
    return path;
}

QString WriteSkin(const ProgramFolder& folder, const QString& name, const QByteArray& skinIni)
{
    // The path ends with "/", so file names are appended to it directly.
    const QString skin = folder.filePath(QStringLiteral("skins/%1/").arg(name));
    for (const char* file : {"ButtonBackground.gif", "ButtonHighlight.gif", "ButtonSelected.gif"})
        Write(skin + QLatin1String(file), Solid(4, 4, Qt::darkGreen));
    folder.write(QStringLiteral("skins/%1/Skin.ini").arg(name), skinIni);
    return skin;
}

} // namespace fixtures
