/*
 * Turns records into bytes and back. A record is a four-byte big-endian length, then its type, id,
 * argument count and arguments. Each argument is a tagged value: integers as eight bytes, doubles
 * by their bit pattern, text and bytes after a four-byte length, lists and maps after a count, and
 * images as width, height and raw premultiplied pixels. Writer never fails and writes null for
 * what it cannot encode. Reader checks each length against the bytes that remain and stops at the
 * first error. RecordReader gathers stream bytes, cuts out whole records and queues them, decoded,
 * for take().
 */
#include "gameproc/record.h"

#include <QImage>
#include <QtEndian>
#include <cstring>

namespace gameproc {

namespace {

// These tag values are the wire format, so reordering them changes what each byte means to the
// peer.
enum Tag : quint8 {
    TagNull = 0,
    TagBool,
    TagInt,
    TagDouble,
    TagText,
    TagBytes,
    TagList,
    TagMap,
    TagImage,
};

// Writer only appends to m_out, which EncodeRecord reads and patches directly.
class Writer {
public:
    void u8(quint8 v) { m_out.append(char(v)); }
    void u32(quint32 v)
    {
        char b[4];
        qToBigEndian(v, b);
        m_out.append(b, 4);
    }
    void u64(quint64 v)
    {
        char b[8];
        qToBigEndian(v, b);
        m_out.append(b, 8);
    }
    void bytes(const QByteArray& data)
    {
        u32(quint32(data.size()));
        m_out.append(data);
    }

    // Types without a case, and anything past the depth limit, are written as null so the record
    // still decodes.
    void value(const QVariant& v, int depth)
    {
        const bool container = v.typeId() == QMetaType::QVariantList ||
                               v.typeId() == QMetaType::QStringList ||
                               v.typeId() == QMetaType::QVariantMap;
        // A container's items lie one level deeper: the deepest level holds no containers.
        if (depth > kMaxDepth || (container && depth >= kMaxDepth)) {
            u8(TagNull);
            return;
        }
        switch (v.typeId()) {
        case QMetaType::Bool:
            u8(TagBool);
            u8(v.toBool() ? 1 : 0);
            return;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Long:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            u8(TagInt);
            // Signed values are sign-extended to 64 bits: -1 is written as 0xFFFFFFFFFFFFFFFF and
            // read back as qint64 -1.
            u64(quint64(v.toLongLong()));
            return;
        case QMetaType::ULongLong:
        case QMetaType::ULong:
            u8(TagInt);
            u64(v.toULongLong());
            return;
        case QMetaType::Double:
        case QMetaType::Float: {
            u8(TagDouble);
            const double d = v.toDouble();
            quint64 bits = 0;
            // Copying the bit pattern keeps doubles exact, including NaN and infinities; floats
            // are widened to double first.
            std::memcpy(&bits, &d, sizeof bits);
            u64(bits);
            return;
        }
        case QMetaType::QString:
        case QMetaType::QChar:
            u8(TagText);
            bytes(v.toString().toUtf8());
            return;
        case QMetaType::QByteArray:
            u8(TagBytes);
            bytes(v.toByteArray());
            return;
        case QMetaType::QVariantList:
        // A string list is written as a list of texts and decodes as a QVariantList.
        case QMetaType::QStringList: {
            const QVariantList list = v.toList();
            u8(TagList);
            u32(quint32(list.size()));
            for (const QVariant& item : list)
                value(item, depth + 1);
            return;
        }
        case QMetaType::QVariantMap: {
            const QVariantMap map = v.toMap();
            u8(TagMap);
            u32(quint32(map.size()));
            for (auto it = map.cbegin(); it != map.cend(); ++it) {
                // Map keys are written as bare length-prefixed UTF-8, with no tag.
                bytes(it.key().toUtf8());
                value(it.value(), depth + 1);
            }
            return;
        }
        case QMetaType::QImage: {
            QImage image = v.value<QImage>();
            // An image too large is sent as an empty one rather than failing the record.
            if (image.width() > kMaxImageSide || image.height() > kMaxImageSide)
                image = QImage();
            // Conversion gives four bytes per pixel, the layout the frames use; a null image stays
            // null and is written as 0 x 0.
            image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            u8(TagImage);
            u32(quint32(image.width()));
            u32(quint32(image.height()));
            // Rows are written packed, width * 4 bytes each, with no padding.
            for (int y = 0; y < image.height(); ++y)
                m_out.append(reinterpret_cast<const char*>(image.constScanLine(y)),
                             qsizetype(image.width()) * 4);
            return;
        }
        default:
            u8(TagNull);
            return;
        }
    }

    QByteArray m_out;
};

class Reader {
public:
    // The reader keeps a reference to data, so the array must outlive it.
    Reader(const QByteArray& data) : m_data(data) {}

    bool failed() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }
    bool atEnd() const { return m_pos == m_data.size(); }

    bool fail(const QString& why)
    {
        // Only the first error is kept, together with the offset where it happened.
        if (m_error.isEmpty())
            m_error = QStringLiteral("%1 at byte %2").arg(why).arg(m_pos);
        return false;
    }
    bool need(qsizetype n)
    {
        // Negative counts fail too, which covers the size arithmetic of callers.
        if (n < 0 || m_data.size() - m_pos < n)
            return fail(QStringLiteral("a value runs past the end of its record"));
        return true;
    }
    quint8 u8()
    {
        if (!need(1))
            return 0;
        return quint8(m_data.at(m_pos++));
    }
    quint32 u32()
    {
        if (!need(4))
            return 0;
        const quint32 v = qFromBigEndian<quint32>(m_data.constData() + m_pos);
        m_pos += 4;
        return v;
    }
    quint64 u64()
    {
        if (!need(8))
            return 0;
        const quint64 v = qFromBigEndian<quint64>(m_data.constData() + m_pos);
        m_pos += 8;
        return v;
    }
    QByteArray bytes()
    {
        const quint32 n = u32();
        if (failed() || !need(qsizetype(n)))
            return {};
        QByteArray out = m_data.mid(m_pos, qsizetype(n));
        m_pos += qsizetype(n);
        return out;
    }

    QVariant value(int depth)
    {
        // Nesting deeper than kMaxDepth fails the record instead of recursing further.
        if (depth > kMaxDepth) {
            fail(QStringLiteral("values nest too deep"));
            return {};
        }
        const quint8 tag = u8();
        if (failed())
            return {};
        switch (tag) {
        case TagNull:
            return {};
        case TagBool: {
            const quint8 b = u8();
            // Any byte other than 0 or 1 breaks the record.
            if (b > 1)
                fail(QStringLiteral("a truth value is neither 0 nor 1"));
            return bool(b);
        }
        case TagInt:
            // Every integer decodes as qint64, whatever type was sent.
            return qint64(u64());
        case TagDouble: {
            const quint64 bits = u64();
            double d = 0;
            std::memcpy(&d, &bits, sizeof d);
            return d;
        }
        case TagText:
            return QString::fromUtf8(bytes());
        case TagBytes:
            return bytes();
        case TagList: {
            const quint32 n = u32();
            // Every value takes at least one byte: a count beyond the rest is a lie.
            if (failed() || !need(qsizetype(n)))
                return {};
            QVariantList list;
            list.reserve(qsizetype(n));
            for (quint32 i = 0; i < n && !failed(); ++i)
                list.append(value(depth + 1));
            return list;
        }
        case TagMap: {
            const quint32 n = u32();
            // Each entry takes at least five bytes, a four-byte key length and a tag, so a count
            // of 1000 needs 5000 bytes left.
            if (failed() || !need(qsizetype(n) * 5))
                return {};
            QVariantMap map;
            for (quint32 i = 0; i < n && !failed(); ++i) {
                const QString key = QString::fromUtf8(bytes());
                const QVariant item = value(depth + 1);
                // A failed entry is left out and ends the loop. A repeated key keeps its last
                // value.
                if (!failed())
                    map.insert(key, item);
            }
            return map;
        }
        case TagImage: {
            const quint32 w = u32();
            const quint32 h = u32();
            if (failed())
                return {};
            // The sides are checked before multiplying, so the byte count cannot overflow.
            if (w > quint32(kMaxImageSide) || h > quint32(kMaxImageSide)) {
                fail(QStringLiteral("an image of %1 x %2 pixels is too large").arg(w).arg(h));
                return {};
            }
            const qsizetype size = qsizetype(w) * qsizetype(h) * 4;
            // All pixel bytes must be present before the image is allocated.
            if (!need(size))
                return {};
            // A side of zero decodes to a null image after its zero pixel bytes.
            if (w == 0 || h == 0)
                return QImage();
            QImage image(int(w), int(h), QImage::Format_ARGB32_Premultiplied);
            if (image.isNull()) {
                fail(QStringLiteral("no memory for an image"));
                return {};
            }
            const char* src = m_data.constData() + m_pos;
            for (int y = 0; y < int(h); ++y)
                std::memcpy(image.scanLine(y), src + qsizetype(y) * w * 4, size_t(w) * 4);
            m_pos += size;
            return image;
        }
        default:
            fail(QStringLiteral("unknown value tag %1").arg(tag));
            return {};
        }
    }

private:
    const QByteArray& m_data;
    qsizetype m_pos = 0;
    QString m_error;
};

bool KnownType(quint8 type)
{
    // Any value from Hello up to kLastRecordType counts as known.
    return type >= quint8(RecordType::Hello) && type <= quint8(kLastRecordType);
}

} // namespace

QByteArray EncodeRecord(const Record& record)
{
    Writer w;
    // The length leaves out its own four bytes: a record with no arguments has length 9, that is
    // type 1, id 4 and count 4.
    w.u32(0); // the length, filled in below
    w.u8(quint8(record.type));
    w.u32(record.id);
    w.u32(quint32(record.args.size()));
    for (const QVariant& arg : record.args)
        w.value(arg, 1);
    const quint32 length = quint32(w.m_out.size() - 4);
    qToBigEndian(length, w.m_out.data());
    return w.m_out;
}

std::optional<Record> DecodeRecordBody(const QByteArray& body, QString* error)
{
    Reader r(body);
    Record record;
    const quint8 type = r.u8();
    record.id = r.u32();
    const quint32 count = r.u32();
    if (!r.failed() && !KnownType(type))
        r.fail(QStringLiteral("unknown record type %1").arg(type));
    // Each argument takes at least one byte, so a count larger than the bytes left fails before
    // any value is read.
    if (!r.failed() && r.need(qsizetype(count))) {
        record.type = RecordType(type);
        for (quint32 i = 0; i < count && !r.failed(); ++i)
            record.args.append(r.value(1));
    }
    // A body must be used up exactly; leftover bytes fail it.
    if (!r.failed() && !r.atEnd())
        r.fail(QStringLiteral("bytes are left over after the record's values"));
    if (r.failed()) {
        if (error)
            *error = r.error();
        return std::nullopt;
    }
    return record;
}

void RecordReader::append(const QByteArray& bytes)
{
    append(bytes.constData(), bytes.size());
}

void RecordReader::append(const char* data, qsizetype size)
{
    if (broken() || size <= 0)
        return;
    // When everything before has been consumed, the buffer is emptied before appending so it does
    // not keep growing.
    if (m_start > 0 && m_start == m_buffer.size()) {
        m_buffer.clear();
        m_start = 0;
    }
    m_buffer.append(data, size);
    decodeAvailable();
}

void RecordReader::decodeAvailable()
{
    // Decodes every whole record the buffer holds; a partial record waits for more bytes.
    while (!broken() && m_buffer.size() - m_start >= 4) {
        const quint32 length = qFromBigEndian<quint32>(m_buffer.constData() + m_start);
        // Fewer than 9 bytes cannot hold type, id and count, and a length above kMaxRecordBytes is
        // refused before its bytes arrive.
        if (length < 9 || length > quint32(kMaxRecordBytes)) {
            m_error = QStringLiteral("a record claims %1 bytes").arg(length);
            break;
        }
        if (m_buffer.size() - m_start - 4 < qsizetype(length))
            break;
        const QByteArray body = m_buffer.mid(m_start + 4, qsizetype(length));
        // The start moves past the record before it is decoded, so a failed body is still
        // consumed.
        m_start += 4 + qsizetype(length);
        QString why;
        std::optional<Record> record = DecodeRecordBody(body, &why);
        if (!record) {
            m_error = why;
            break;
        }
        m_records.push_back(std::move(*record));
    }
    // Consumed bytes are dropped from the front when all are consumed, or once more than 1 MiB of
    // them has piled up, so the buffer is not shifted after every record.
    if (m_start > 0 && (m_start == m_buffer.size() || m_start > 1024 * 1024)) {
        m_buffer.remove(0, m_start);
        m_start = 0;
    }
    // A broken reader keeps no bytes, and append() ignores all later input.
    if (broken()) {
        m_buffer.clear();
        m_start = 0;
    }
}

std::optional<Record> RecordReader::take()
{
    if (m_records.empty())
        return std::nullopt;
    // Records come out in the order they arrived.
    Record record = std::move(m_records.front());
    m_records.pop_front();
    return record;
}

} // namespace gameproc
