#pragma once

#include <QHash>
#include <QImage>
#include <QString>

// Decoded pictures kept for the run, keyed by the file they came from (letter case of the
// path resolved first), so that a file shared by many buttons or asked for again is decoded
// once. Failures are not kept: a file that fails raises again when asked for again.
class PictureCache {
public:
    // The file as it exists (its name matched without regard to letter case), or empty text.
    // Each folder is listed once and its listing kept for the run: a skin's files do not change
    // while the program runs.
    QString Find(const QString& file);

    // LoadPictureFile through the cache; raises the same failure.
    QImage Load(const QString& file);

    // LoadTiffPicture through the cache; never fails (a file that does not decode is kept as a
    // null picture).
    QImage LoadTiff(const QString& file);

    // How many times a file was handed to the decoder.
    int DecodeCount() const { return m_decodes; }

private:
    QHash<QString, QImage> m_pictures;
    // Per folder (ending with "/"): its files by lower-case name.
    QHash<QString, QHash<QString, QString>> m_listings;
    QHash<QString, QImage> m_tiffPictures;
    int m_decodes = 0;
};
