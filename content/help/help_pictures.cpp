// Takes the help pages' pictures of buttons from a skin: reads "<id>normal.tif" of each named
// frame set through the program's picture loader and writes it as a PNG the help window shows.
//
//   help_pictures <skin folder> <output folder> <id>:<file>[:<width>] ...
//
// A width shrinks the picture to that width. Exits with 1 naming each picture it cannot read
// or write, so a help page never silently loses one.
#include "skin/picture.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QStringList>
#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(
            stderr,
            "usage: help_pictures <skin folder> <output folder> <id>:<file>[:<width>] ...\n");
        return 2;
    }
    const QDir skin(args[1]);
    const QDir out(args[2]);
    QDir().mkpath(out.path());
    int failures = 0;
    for (const QString& wanted : args.mid(3)) {
        const QStringList parts = wanted.split(QLatin1Char(':'));
        const QString source = skin.filePath(parts.value(0) + QStringLiteral("normal.tif"));
        QImage picture = LoadTiffPicture(source);
        if (picture.isNull()) {
            std::fprintf(stderr, "help_pictures: cannot read %s\n", qPrintable(source));
            ++failures;
            continue;
        }
        const int width = parts.value(2).toInt();
        if (width > 0)
            picture = picture.scaledToWidth(width, Qt::SmoothTransformation);
        const QString target = out.filePath(parts.value(1));
        if (!picture.save(target, "PNG")) {
            std::fprintf(stderr, "help_pictures: cannot write %s\n", qPrintable(target));
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
