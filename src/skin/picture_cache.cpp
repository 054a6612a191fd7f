/*
 * Caches decoded pictures and folder listings for the run. Load and Pending share one
 * PendingPicture per resolved path, which decodes on its first load. LoadTiff keeps its own map,
 * and null results are kept there too. Each decode attempt, failed or not, adds to a counter that
 * the cache shares with every PendingPicture.
 */
#include "skin/picture_cache.h"

#include "app/paths.h"
#include "skin/logging.h"
#include "skin/picture.h"

#include <QDirIterator>
#include <QFileInfo>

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
    // Lookup is by the lower-cased name. An absent name gives empty text rather than the folder
    // alone; the folder key ends with "/", so the join needs no separator.
    const QString name = listing->value(QFileInfo(file).fileName().toLower());
    return name.isEmpty() ? QString() : folder + name;
}

QImage PendingPicture::load()
{
    if (!m_decoded) {
        // Counted before decoding, so a failed attempt counts too. m_decoded stays false when
        // LoadPictureFile raises, so the next call decodes again.
        ++*m_decodes;
        m_picture = LoadPictureFile(m_file);
        m_decoded = true;
    }
    return m_picture;
}

QImage PendingPicture::loadOrNull()
{
    if (m_failed)
        return {};
    try {
        return load();
    } catch (const std::exception& error) {
        // Later calls return a null picture at once, without decoding or logging again.
        m_failed = true;
        qCWarning(lcSkin) << "picture" << m_file << "cannot be shown:" << error.what();
        return {};
    }
}

std::shared_ptr<PendingPicture> PictureCache::Pending(const QString& file)
{
    const QString path = ResolvePath(file);
    std::shared_ptr<PendingPicture>& picture = m_pictures[path];
    if (!picture)
        picture = std::make_shared<PendingPicture>(path, m_decodes);
    return picture;
}

QImage PictureCache::Load(const QString& file)
{
    return Pending(file)->load();
}

QImage PictureCache::LoadTiff(const QString& file)
{
    const QString path = ResolvePath(file);
    const auto found = m_tiffPictures.constFind(path);
    if (found != m_tiffPictures.constEnd())
        return *found;
    ++*m_decodes;
    QImage picture = LoadTiffPicture(path);
    m_tiffPictures.insert(path, picture);
    return picture;
}
