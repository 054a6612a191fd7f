#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <memory>

// One file's picture, decoded when it is first asked for and then kept. Frame sets hold the
// pictures a button shows only on hover, click or animation this way, so start-up decodes what
// the first screen draws and nothing more; every set that shows the file shares the one decode.
class PendingPicture {
public:
    PendingPicture(QString file, std::shared_ptr<int> decodes)
        : m_file(std::move(file)), m_decodes(std::move(decodes))
    {}

    // The picture; raises the decoder's failure (asked again, it tries again).
    QImage load();
    // The picture for drawing: a file that does not decode is logged once and gives a null
    // picture, drawn as nothing.
    QImage loadOrNull();

private:
    QString m_file;
    std::shared_ptr<int> m_decodes;
    QImage m_picture;
    bool m_decoded = false;
    bool m_failed = false;
};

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
    // The file's picture, decoded through the cache when first drawn.
    std::shared_ptr<PendingPicture> Pending(const QString& file);

    // LoadTiffPicture through the cache; never fails (a file that does not decode is kept as a
    // null picture).
    QImage LoadTiff(const QString& file);

    // How many times a file was handed to the decoder.
    int DecodeCount() const { return *m_decodes; }

private:
    QHash<QString, std::shared_ptr<PendingPicture>> m_pictures;
    // Per folder (ending with "/"): its files by lower-case name.
    QHash<QString, QHash<QString, QString>> m_listings;
    QHash<QString, QImage> m_tiffPictures;
    std::shared_ptr<int> m_decodes = std::make_shared<int>(0);
};
