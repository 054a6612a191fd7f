#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <memory>

class PendingPicture;
class PictureCache;

// The pictures of one animated button, numbered from 1: normal, hover, clicked, disabled, then
// the animation frames. The frame size is the size of the first picture; pictures of another
// size are kept as they are and drawn at their own size. A picture may be pending: decoded
// when it is first drawn (a pending picture that does not decode draws as nothing).
class FrameSet {
public:
    void Clear() { m_frames.clear(); }
    void Add(const QImage& picture) { m_frames.append({picture, nullptr}); }
    void Add(std::shared_ptr<PendingPicture> picture) { m_frames.append({{}, std::move(picture)}); }
    int Count() const { return static_cast<int>(m_frames.size()); }
    // The picture at position (from 1); a null picture outside 1..Count.
    QImage Picture(int position) const;
    QSize FrameSize() const { return Picture(1).size(); }

private:
    struct Frame {
        QImage picture;
        std::shared_ptr<PendingPicture> pending;
    };
    QList<Frame> m_frames;
};

// Appends the picture of file when the file exists and is not a folder and returns true;
// otherwise adds nothing and returns false. A file that exists but does not decode raises
// AppError (ErrorNumber::InvalidPicture). With a cache the file is looked for in the cache's
// listing of its folder (kept for the run) and the picture is decoded through it; only the
// set's first picture is decoded at once, the others when they are first drawn.
bool AddFrameIfExists(FrameSet& frames, const QString& file, PictureCache* cache = nullptr);

// Empties frames and fills them from folder: stateBase + "normal", "hover", "clicked",
// "disabled", then animBase + "anim01", "anim02", ... (at least two digits) for as long as
// consecutive files exist, each name followed by extension (".tif" or ".gif"). Missing state
// pictures are skipped, so later pictures move up.
void LoadFrameSet(FrameSet& frames, const QString& folder, const QString& stateBase,
                  const QString& animBase, const QString& extension, PictureCache* cache = nullptr);

// The usual frame set: every picture under baseName, TIFF files.
void LoadFrameSet(FrameSet& frames, const QString& folder, const QString& baseName,
                  PictureCache* cache = nullptr);
