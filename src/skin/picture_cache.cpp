#include "skin/picture_cache.h"

#include "app/paths.h"
#include "skin/picture.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QtConcurrent>

PictureCache::~PictureCache()
{
    for (QFuture<QImage>& pending : m_pending)
        pending.waitForFinished();
}

QString PictureCache::Find(const QString& file)
{
    const QString resolved = ResolvePath(QFileInfo(file).path());
    const QString folder = FolderPath(resolved);
    auto listing = m_listings.find(folder);
    if (listing == m_listings.end()) {
        QHash<QString, QString> names;
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System);
        while (it.hasNext()) {
            it.next();
            const QString name = it.fileName();
            QString& kept = names[name.toLower()];
            // Of names that differ only in letter case the first in code order wins, as
            // ResolvePath chooses.
            if (kept.isEmpty() || name < kept)
                kept = name;
        }
        listing = m_listings.insert(folder, names);
    }
    const QString name = listing->value(QFileInfo(file).fileName().toLower());
    return name.isEmpty() ? QString() : folder + name;
}

void PictureCache::Prefetch(const QStringList& files)
{
    for (const QString& file : files) {
        const QString path = ResolvePath(file);
        if (m_pictures.contains(path) || m_pending.contains(path))
            continue;
        ++m_decodes;
        m_pending.insert(path, QtConcurrent::run([path] {
                             try {
                                 return LoadPictureFile(path);
                             } catch (...) {
                                 return QImage(); // Load decodes it again and raises
                             }
                         }));
    }
}

QImage PictureCache::Load(const QString& file)
{
    const QString path = ResolvePath(file);
    const auto found = m_pictures.constFind(path);
    if (found != m_pictures.constEnd())
        return *found;
    if (const auto pending = m_pending.find(path); pending != m_pending.end()) {
        const QImage picture = pending->result();
        m_pending.erase(pending);
        if (!picture.isNull()) {
            m_pictures.insert(path, picture);
            return picture;
        }
    }
    ++m_decodes;
    QImage picture = LoadPictureFile(path);
    m_pictures.insert(path, picture);
    return picture;
}

QImage PictureCache::LoadTiff(const QString& file)
{
    const QString path = ResolvePath(file);
    const auto found = m_tiffPictures.constFind(path);
    if (found != m_tiffPictures.constEnd())
        return *found;
    ++m_decodes;
    QImage picture = LoadTiffPicture(path);
    m_tiffPictures.insert(path, picture);
    return picture;
}
