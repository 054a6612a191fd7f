#include "app/settings.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    AppSettings settings;
    settings.Path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Settings.ini"));
    ReadSettings(settings);
    return 0;
}
