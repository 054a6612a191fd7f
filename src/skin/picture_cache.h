#pragma once

#include <QFuture>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

// Decoded pictures kept for the run, keyed by the file they came from (letter case of the
// path resolved first), so that a file shared by many buttons or asked for again is decoded
// once. Failures are not kept: a file that fails raises again when asked for again.
class PictureCache {
public:
    PictureCache() = default;
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // Starts decoding files on worker threads while the program does other work; a later Load
    // of one of them takes the picture decoded there (a file that failed there is decoded again
    // by Load, which raises the failure).
    void Prefetch(const QStringList& files);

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
    QHash<QString, QFuture<QImage>> m_pending;
    // Per folder (ending with "/"): its files by lower-case name.
    QHash<QString, QHash<QString, QString>> m_listings;
    QHash<QString, QImage> m_tiffPictures;
    int m_decodes = 0;
};
