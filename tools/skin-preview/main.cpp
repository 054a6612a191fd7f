// skin-preview <skin folder> <picture.png>
//
// Loads a skin folder through the program's own skin code and draws its backgrounds and every
// button set into a picture, for skin authors. Exits with 1 and names every file that is
// missing or does not decode and every Skin.ini value that does not convert; with 2 when
// called wrongly. The skin folder itself is never written to: the program fills missing
// Skin.ini keys with their defaults, so the skin is read from a temporary copy.

#include "app/app_error.h"
#include "preview_render.h"
#include "skin/cskin.h"
#include "skin/screen_info.h"
#include "skin_check.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {

void print(FILE* stream, const QString& line)
{
    std::fprintf(stream, "%s\n", line.toLocal8Bit().constData());
}

bool copyFolder(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    const QDir source(from);
    for (const QFileInfo& entry : source.entryInfoList(QDir::Files | QDir::Hidden)) {
        if (!QFile::copy(entry.absoluteFilePath(), QDir(to).filePath(entry.fileName())))
            return false;
        QFile::setPermissions(QDir(to).filePath(entry.fileName()),
                              QFile::ReadOwner | QFile::WriteOwner);
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        print(stderr, QStringLiteral("usage: skin-preview <skin folder> <picture.png>"));
        return 2;
    }
    const QFileInfo folder(args[1]);
    if (!folder.isDir()) {
        print(stderr, QStringLiteral("skin-preview: %1 is not a folder").arg(args[1]));
        return 2;
    }

    QTemporaryDir scratch;
    const QString name = folder.fileName();
    if (!scratch.isValid() || !copyFolder(folder.absoluteFilePath(), scratch.filePath(name))) {
        print(stderr,
              QStringLiteral("skin-preview: cannot copy %1 to a temporary folder").arg(args[1]));
        return 1;
    }

    // A screen large enough for any skin; the skin's own minimum is reported as a note.
    const FixedScreenInfo screen(QSize(100000, 100000));
    CSkin skin(scratch.path(), screen);
    SkinReport report;
    bool listed = true;
    try {
        skin.SetName(name);
    } catch (const AppError& error) {
        listed = false;
        report.problems
            << QStringLiteral("the program would not list this skin: %1").arg(error.description());
    }
    CheckSettings(skin, report);
    CheckPictures(skin, report);
    const QImage picture = RenderPreview(skin, ButtonSections(skin), report);
    if (listed)
        report.notes << QStringLiteral("usable on screens of at least %1 x %2 pixels")
                            .arg(skin.MinScreenWidth())
                            .arg(skin.MinScreenHeight());

    bool written = picture.save(args[2], "PNG");
    if (!written)
        print(stderr, QStringLiteral("skin-preview: cannot write %1").arg(args[2]));
    for (const QString& note : report.notes)
        print(stdout, QStringLiteral("note: ") + note);
    for (const QString& problem : report.problems)
        print(stderr, QStringLiteral("problem: ") + problem);
    if (!report.problems.isEmpty())
        print(stderr, QStringLiteral("skin-preview: %1 problem(s) in %2")
                          .arg(report.problems.size())
                          .arg(args[1]));
    return report.problems.isEmpty() && written ? 0 : 1;
}
