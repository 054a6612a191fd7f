#include "app/resource_bundle.h"

#include <QtEndian>
#include <vector>

// Layout (all numbers big-endian):
//   header   "qres", version (1 to 3), tree offset, data offset, names offset[, flags (v3)]
//   tree     nodes of 14 bytes (22 from version 2, with a modification time): name offset,
//            flags (2 = folder), then a folder's child count and first child index, or a file's
//            locale (4 bytes) and data offset
//   names    length (16 bits), hash (32 bits), UTF-16 name
//   data     length (32 bits), bytes
bool IsWellFormedBundle(const QByteArray& bytes)
{
    const qint64 size = bytes.size();
    const auto* base = reinterpret_cast<const uchar*>(bytes.constData());
    auto u32 = [&](qint64 at) { return qFromBigEndian<quint32>(base + at); };
    auto u16 = [&](qint64 at) { return qFromBigEndian<quint16>(base + at); };

    if (size < 20 || !bytes.startsWith("qres"))
        return false;
    const quint32 version = u32(4);
    if (version < 1 || version > 3 || (version == 3 && size < 24))
        return false;
    const qint64 tree = u32(8);
    const qint64 data = u32(12);
    const qint64 names = u32(16);
    if (tree >= size || data >= size || names >= size)
        return false;
    const qint64 nodeSize = version >= 2 ? 22 : 14;
    const qint64 maxNodes = (size - tree) / nodeSize;
    if (maxNodes < 1)
        return false;

    // Qt reads the root as a folder whatever its flags say.
    if (!(u16(tree + 4) & 0x02))
        return false;
    std::vector<qint64> pending{0};
    qint64 visited = 0;
    while (!pending.empty()) {
        const qint64 node = pending.back();
        pending.pop_back();
        if (++visited > maxNodes)
            return false;
        const qint64 at = tree + node * nodeSize;
        if (node != 0) { // the root's name is never read
            const qint64 name = names + qint64(u32(at));
            if (name + 6 > size || name + 6 + 2 * qint64(u16(name)) > size)
                return false;
        }
        const quint16 flags = u16(at + 4);
        if (flags & 0x02) {
            const qint64 count = u32(at + 6);
            const qint64 first = u32(at + 10);
            // Children come after their folder, which also rules out loops.
            if (count > 0 && (first <= node || first + count > maxNodes))
                return false;
            for (qint64 child = first; child < first + count; ++child)
                pending.push_back(child);
        } else {
            const qint64 block = data + qint64(u32(at + 10));
            if (block + 4 > size || block + 4 + qint64(u32(block)) > size)
                return false;
        }
    }
    return true;
}
