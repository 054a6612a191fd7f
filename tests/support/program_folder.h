#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A temporary program folder for one test: files are written below it and it is removed with
// the object. path() ends with "/".
class ProgramFolder {
public:
    ProgramFolder();

    bool isValid() const { return m_dir.isValid(); }
    QString path() const;
    QString filePath(const QString& relative) const;

    // Writes a file (creating its folders) and returns its full path.
    QString write(const QString& relative, const QByteArray& contents) const;

    // Copies a file or folder from the staged program folder of the build (for real language
    // libraries, skins, sounds and the empty database) and returns the copy's path.
    QString copyFromStage(const QString& relative) const;

    // The staged program folder of the build.
    static QString stageDir();

private:
    QTemporaryDir m_dir;
};
