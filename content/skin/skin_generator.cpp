// Build-time tool: draws one of the skins the build stages and writes it into a folder (the
// staged program's skins/<name>/ folder): trellis_skin_generator <skin name> <folder>.

#include "frame_sets.h"
#include "image_writer.h"
#include "scenery.h"
#include "skin/award_pictures.h"
#include "skin_ini.h"
#include "skin_style.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <utility>

namespace {

// Removes the pictures and Skin.ini an earlier run left, so that frames no longer drawn do not
// linger (a left-over animation frame would still be played).
void clearOldFiles(QDir& dir)
{
    const QStringList old = dir.entryList({"*.tif", "*.gif", "*.jpg", "Skin.ini"}, QDir::Files);
    for (const QString& name : old)
        dir.remove(name);
}

bool writeText(const QString& path, const QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out << text << '\n';
    return out.status() == QTextStream::Ok;
}

// The colour under the award pictures: the skin's own, or the drawn column's average where the
// awards sit (below the name tab).
QColor awardKey(const SkinStyle& style)
{
    if (style.awardKey.isValid())
        return style.awardKey;
    const SkinLayout& l = style.layout;
    const QImage background = MenuBackground(style);
    const QRect under(l.columnContentLeft + 10, l.nameTabTop + l.nameTab.height() + 14,
                      l.nameTab.width() - 20, 24);
    qint64 red = 0, green = 0, blue = 0, count = 0;
    for (int y = under.top(); y <= under.bottom(); ++y)
        for (int x = under.left(); x <= under.right(); ++x) {
            const QColor c = background.pixelColor(x, y);
            red += c.red(), green += c.green(), blue += c.blue(), ++count;
        }
    return QColor(int(red / count), int(green / count), int(blue / count));
}

// AwardStar.gif, AwardMedal.gif, AwardTrophy.gif and AwardCrown.gif, drawn on key as the
// program draws them for a skin without them. False when a file cannot be written.
bool writeAwardPictures(const QString& folder, const QColor& key)
{
    const QDir dir(folder);
    bool ok = true;
    for (const auto& [award, name] : {std::pair{Award::Star, "AwardStar.gif"},
                                      {Award::Medal, "AwardMedal.gif"},
                                      {Award::Trophy, "AwardTrophy.gif"},
                                      {Award::Crown, "AwardCrown.gif"}})
        ok = ImageWriter::WriteGif(AwardPicture(award, key), dir.filePath(QLatin1String(name)),
                                   key) &&
             ok;
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <skin name> <skin folder>\n", argv[0]);
        return 2;
    }
    const SkinStyle* style = FindSkinStyle(QString::fromLocal8Bit(argv[1]));
    if (!style) {
        std::fprintf(stderr, "%s: no skin named %s\n", argv[0], argv[1]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
        return 1;
    }
    clearOldFiles(dir);

    bool ok = WriteSkinPictures(folder, *style);
    ok = WriteSkinFrameSets(folder, *style) && ok;
    ok = writeAwardPictures(folder, awardKey(*style)) && ok;
    // Skin.ini last: the build treats it as the sign that the skin is complete.
    ok = ok && writeText(dir.filePath(QStringLiteral("Skin.ini")), SkinIniText(*style));
    if (!ok) {
        std::fprintf(stderr, "could not write the skin into %s\n", qPrintable(folder));
        return 1;
    }
    return 0;
}
