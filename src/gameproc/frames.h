#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <memory>

// The frames a game runner draws and the host shows: one memory file (memfd) of two slots, each
// large enough for the largest frame, mapped by both. The host makes it, sized and sealed (the
// runner cannot shrink it under the host's mapping), and maps it read-only; the runner maps it
// writable. The runner draws into a slot the host has given back (FrameAck), then names it in a
// Frame record; the host shows that slot in place and gives the one it showed before back, so
// a frame is never copied and the runner never draws into the slot on screen.
namespace gameproc {

class SharedFrames {
public:
    static constexpr int kMaxWidth = 2048;
    static constexpr int kMaxHeight = 2048;
    static constexpr int kSlots = 2;
    static constexpr qsizetype kSlotBytes = qsizetype(kMaxWidth) * kMaxHeight * 4;

    ~SharedFrames();
    SharedFrames(const SharedFrames&) = delete;
    SharedFrames& operator=(const SharedFrames&) = delete;

    // The host's side: a new memory file, mapped read-only. Null with error set on failure.
    static std::unique_ptr<SharedFrames> create(QString* error);
    // The runner's side: the inherited memory file fd, mapped writable.
    static std::unique_ptr<SharedFrames> attach(int fd, QString* error);

    int fd() const { return m_fd; }

    // The runner's picture over a slot: width x height ARGB32 premultiplied, drawn in place.
    QImage canvas(int slot, const QSize& size);
    // Whether a frame record's numbers fit the slots (the host checks each one it gets).
    static bool fits(int slot, const QSize& size, const QRect& dirty);
    // The host's read-only picture over a slot holding a frame of size (null when it does not
    // fit). It stays valid while this object lives; its pixels change once the slot is given back.
    QImage view(int slot, const QSize& size) const;

private:
    SharedFrames(int fd, uchar* map, bool writable);

    int m_fd = -1;
    uchar* m_map = nullptr;
    bool m_writable = false;
};

} // namespace gameproc
