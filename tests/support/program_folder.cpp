#include "support/program_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

ProgramFolder::ProgramFolder() : m_dir(QDir::tempPath() + QStringLiteral("/trellis-test-XXXXXX")) {}

QString ProgramFolder::path() const
{
    return m_dir.path() + QLatin1Char('/');
}

QString ProgramFolder::filePath(const QString& relative) const
{
    return path() + relative;
}

QString ProgramFolder::write(const QString& relative, const QByteArray& contents) const
{
    const QString full = filePath(relative);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(contents);
    return full;
}

QString ProgramFolder::stageDir()
{
    return QStringLiteral(TRELLIS_STAGE_DIR);
}

QString ProgramFolder::copyFromStage(const QString& relative) const
{
    const QString source = stageDir() + QLatin1Char('/') + relative;
    const QString target = filePath(relative);
    const QFileInfo info(source);
    if (info.isFile()) {
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::remove(target);
        QFile::copy(source, target);
        return target;
    }
    QDirIterator it(source, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString copy = target + file.mid(source.size());
        QDir().mkpath(QFileInfo(copy).absolutePath());
        QFile::copy(file, copy);
    }
    return target;
}
