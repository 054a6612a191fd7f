/*
 * Fills FrameSet objects from a skin folder by probing fixed file names. LoadFrameSet tries the
 * four state pictures, then numbered animation frames, each through AddFrameIfExists. That
 * function either consults a PictureCache's folder listing and defers decoding, or checks the disk
 * and decodes at once.
 */
#include "skin/frame_set.h"

#include "app/paths.h"
#include "skin/picture.h"
#include "skin/picture_cache.h"

QImage FrameSet::Picture(int position) const
{
    if (position < 1 || position > Count())
        return {};
    const Frame& frame = m_frames.at(position - 1);
    // A pending frame is asked for its picture through loadOrNull; a stored picture is returned as
    // it is.
    return frame.pending ? frame.pending->loadOrNull() : frame.picture;
}

bool AddFrameIfExists(FrameSet& frames, const QString& file, PictureCache* cache)
{
    if (cache) {
        const QString found = cache->Find(file);
        if (found.isEmpty())
            return false;
        // The first picture gives the set its size and shows at once.
        if (frames.Count() == 0)
            frames.Add(cache->Load(found));
        else
            frames.Add(cache->Pending(found));
        return true;
    }
    // Without a cache, every picture is decoded here, and a decoding failure raises from
    // LoadPictureFile.
    if (!FileExists(file))
        return false;
    frames.Add(LoadPictureFile(file));
    return true;
}

void LoadFrameSet(FrameSet& frames, const QString& folder, const QString& stateBase,
                  const QString& animBase, const QString& extension, PictureCache* cache)
{
    frames.Clear();
    const QString start = FolderPath(folder);
    for (const char* state : {"normal", "hover", "clicked", "disabled"})
        AddFrameIfExists(frames, start + stateBase + QLatin1String(state) + extension, cache);
    // Numbering stops at the first missing number, so with anim01 and anim03 present only anim01
    // is added. The arg call pads to two digits: 1 gives anim01, 12 gives anim12 and 100 gives
    // anim100.
    for (int number = 1;; ++number) {
        const QString file = start + animBase + QStringLiteral("anim") +
                             QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')) + extension;
        if (!AddFrameIfExists(frames, file, cache))
            break;
    }
}

void LoadFrameSet(FrameSet& frames, const QString& folder, const QString& baseName,
                  PictureCache* cache)
{
    LoadFrameSet(frames, folder, baseName, baseName, QStringLiteral(".tif"), cache);
}
