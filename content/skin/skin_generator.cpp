// Build-time tool: draws the default skin and writes it into the folder given as its one
// argument (the staged program's skins/<name>/ folder).

#include "award_pictures.h"
#include "frame_sets.h"
#include "scenery.h"
#include "skin_ini.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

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

} // namespace

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <skin folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
        return 1;
    }
    clearOldFiles(dir);

    bool ok = WriteSkinPictures(folder);
    ok = WriteSkinFrameSets(folder) && ok;
    ok = AwardPictures::Write(folder) && ok;
    // Skin.ini last: the build treats it as the sign that the skin is complete.
    ok = ok && writeText(dir.filePath(QStringLiteral("Skin.ini")), SkinIniText());
    if (!ok) {
        std::fprintf(stderr, "could not write the skin into %s\n", qPrintable(folder));
        return 1;
    }
    return 0;
}
