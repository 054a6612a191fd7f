#include "skin/picture_cache.h"

#include "app/paths.h"
#include "skin/picture.h"

QImage PictureCache::Load(const QString& file)
{
    const QString path = ResolvePath(file);
    const auto found = m_pictures.constFind(path);
    if (found != m_pictures.constEnd())
        return *found;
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
