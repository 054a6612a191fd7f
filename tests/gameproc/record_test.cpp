// The record codec between host and game runner: every kind of value survives the trip, and
// no byte sequence a runner sends can make the reader read out of bounds or hang.

#include "gameproc/record.h"

#include <QImage>
#include <QRandomGenerator>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace gameproc;

namespace {

// Encodes the record and feeds the bytes to a fresh reader in pieces of `chunk` bytes, the last
// possibly shorter. It expects exactly one whole record with nothing after it. If none comes back
// it returns a default Record so callers still get a value.
Record RoundTrip(const Record& record, int chunk)
{
    const QByteArray bytes = EncodeRecord(record);
    RecordReader reader;
    // With a chunk of 1, every length and value field arrives split across appends, so the reader
    // has to keep partial state between calls.
    for (qsizetype i = 0; i < bytes.size(); i += chunk)
        reader.append(bytes.mid(i, chunk));
    EXPECT_FALSE(reader.broken()) << reader.error().toStdString();
    std::optional<Record> back = reader.take();
    EXPECT_TRUE(back.has_value());
    EXPECT_FALSE(reader.hasRecord());
    return back.value_or(Record{});
}

// Prefixes the body with its size as a 4-byte big-endian length. For example, a 3-byte body
// becomes 00 00 00 03 followed by the body.
QByteArray Framed(const QByteArray& body)
{
    QByteArray out(4, '\0');
    qToBigEndian(quint32(body.size()), out.data());
    return out + body;
}

// A body: type, id, count, then raw value bytes.
QByteArray Body(quint8 type, quint32 count, const QByteArray& values)
{
    // Nine header bytes: the type byte, a 4-byte big-endian id fixed at 7, then the 4-byte value
    // count. So Body(1, 0, {}) is 01 00 00 00 07 00 00 00 00.
    QByteArray body(9, '\0');
    body[0] = char(type);
    qToBigEndian(quint32(7), body.data() + 1);
    qToBigEndian(count, body.data() + 5);
    return body + values;
}

QByteArray U32(quint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

} // namespace

TEST(RecordCodec, EveryKindOfValueComesBackAsItWasWhateverTheReadsCutItInto)
{
    QImage image(3, 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(qRgba(10, 20, 30, 255));
    image.setPixel(1, 1, qRgba(0, 0, 0, 0));
    const QVariantMap nested{{"received", QStringList{"start", "keypress"}},
                             {"deeper", QVariantMap{{"n", qint64(-5)}}}};
    // The id 4000000000 lies above the signed 32-bit range, so it must travel unsigned. The last
    // argument is an empty QString, which has to come back as a QString rather than as an invalid
    // value.
    const Record record{RecordType::Call,
                        4000000000u,
                        {QVariant(), true, qint64(-1234567890123), 12.5, QStringLiteral("été €"),
                         QByteArray("\0\1\2", 3), QVariantList{qint64(1), QStringLiteral("x")},
                         nested, image, QString()}};
    // Chunks of 1, 3 and 4096 bytes cut the stream inside fields, inside values, and not at all.
    for (int chunk : {1, 3, 4096}) {
        const Record back = RoundTrip(record, chunk);
        EXPECT_EQ(back.type, RecordType::Call);
        EXPECT_EQ(back.id, 4000000000u);
        ASSERT_EQ(back.args.size(), record.args.size());
        EXPECT_FALSE(back.args[0].isValid());
        EXPECT_EQ(back.args[1], QVariant(true));
        EXPECT_EQ(back.args[2].toLongLong(), -1234567890123);
        EXPECT_EQ(back.args[3].toDouble(), 12.5);
        EXPECT_EQ(back.args[4].toString(), QStringLiteral("été €"));
        EXPECT_EQ(back.args[5].toByteArray(), QByteArray("\0\1\2", 3));
        EXPECT_EQ(back.args[6].toList().at(1).toString(), QStringLiteral("x"));
        const QVariantMap map = back.args[7].toMap();
        EXPECT_EQ(map.value("received").toStringList(), (QStringList{"start", "keypress"}));
        EXPECT_EQ(map.value("deeper").toMap().value("n").toLongLong(), -5);
        EXPECT_EQ(back.args[8].value<QImage>(), image);
        EXPECT_EQ(back.args[9].typeId(), QMetaType::QString);
    }
}

TEST(RecordCodec, RecordsOfEveryTypeInOneReadComeOutInOrder)
{
    RecordReader reader;
    QByteArray bytes;
    // The loop assumes record types run from 1 to kLastRecordType without gaps. Each record's id
    // equals its type, so the order in which they come out can be checked.
    const quint32 last = quint32(kLastRecordType);
    for (quint32 id = 1; id <= last; ++id)
        bytes += EncodeRecord(Record{RecordType(id), id, {qint64(id)}});
    reader.append(bytes);
    for (quint32 id = 1; id <= last; ++id) {
        const std::optional<Record> record = reader.take();
        ASSERT_TRUE(record) << reader.error().toStdString();
        EXPECT_EQ(record->id, id);
        EXPECT_EQ(quint32(record->type), id);
    }
    EXPECT_FALSE(reader.take());
}

TEST(RecordCodec, ValuesThatCannotTravelGoAsNothingAndDeepNestingIsCut)
{
    QVariant deep = qint64(1);
    // Wrapping in kMaxDepth + 3 lists puts the leaf past the limit. The encoder cuts the nesting
    // instead of refusing the record, so the round trip still succeeds with a depth below
    // kMaxDepth.
    for (int i = 0; i < kMaxDepth + 3; ++i)
        deep = QVariantList{deep};
    const Record back =
        RoundTrip(Record{RecordType::Log, 1, {QVariant::fromValue<QObject*>(nullptr), deep}}, 64);
    ASSERT_EQ(back.args.size(), 2);
    EXPECT_FALSE(back.args[0].isValid());
    int depth = 0;
    for (QVariant v = back.args[1]; v.typeId() == QMetaType::QVariantList; v = v.toList().value(0))
        ++depth;
    EXPECT_LT(depth, kMaxDepth);
}

// Each broken input breaks the stream with a reason; none is read past its end.
TEST(RecordCodec, MalformedInputBreaksTheStreamWithAReason)
{
    // Each case must break the reader without waiting for more input. "length above the bound" is
    // only the 4-byte prefix, so the length alone must be refused. "more values than bytes" claims
    // 1000 values with no bytes behind them.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"length below a header", Framed(QByteArray(3, '\0'))},
        {"length above the bound", U32(quint32(kMaxRecordBytes) + 1)},
        {"unknown record type", Framed(Body(200, 0, {}))},
        {"more values than bytes", Framed(Body(1, 1000, {}))},
        {"unknown value tag", Framed(Body(1, 1, QByteArray(1, char(99))))},
        {"text longer than its record", Framed(Body(1, 1, QByteArray(1, char(4)) + U32(1000)))},
        {"list count beyond the record",
         Framed(Body(1, 1, QByteArray(1, char(6)) + U32(0xFFFFFFFF)))},
        {"image too large", Framed(Body(1, 1, QByteArray(1, char(8)) + U32(100000) + U32(1)))},
        {"image without its pixels",
         Framed(Body(1, 1, QByteArray(1, char(8)) + U32(10) + U32(10) + QByteArray(12, 'x')))},
        {"truth value of 2", Framed(Body(1, 1, QByteArray(1, char(1)) + QByteArray(1, char(2))))},
        {"bytes left over", Framed(Body(1, 0, QByteArray("zz")))},
        {"nesting too deep", Framed(Body(1, 1,
                                         [] {
                                             QByteArray v;
                                             // Builds kMaxDepth + 2 nested one-element lists,
                                             // since i runs from 0 through kMaxDepth + 1. A single
                                             // leaf byte ends it, and the reader must refuse this
                                             // nesting.
                                             for (int i = 0; i <= kMaxDepth + 1; ++i)
                                                 v += QByteArray(1, char(6)) + U32(1);
                                             return v + QByteArray(1, char(0));
                                         }()))},
    };
    for (const auto& c : cases) {
        RecordReader reader;
        reader.append(c.bytes);
        EXPECT_TRUE(reader.broken()) << c.name;
        EXPECT_FALSE(reader.error().isEmpty()) << c.name;
        EXPECT_FALSE(reader.take()) << c.name;
        // Nothing after the break is read, not even a good record.
        reader.append(EncodeRecord(Record{RecordType::Log, 1, {}}));
        EXPECT_FALSE(reader.take()) << c.name;
    }
}

TEST(RecordCodec, RandomBytesAndDamagedRecordsNeverCrashTheReader)
{
    // The fixed seed makes all 3000 rounds the same on every run.
    QRandomGenerator random(16);
    const QByteArray good = EncodeRecord(Record{
        RecordType::GameCall, 9, {QStringLiteral("Message"), QVariantMap{{"a", qint64(1)}}}});
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = good;
        // Even rounds overwrite three random bytes of a good record. Odd rounds use up to 63
        // random bytes, which may stop partway through a record.
        if (round % 2 == 0) {
            for (int i = 0; i < 3; ++i)
                bytes[int(random.bounded(bytes.size()))] = char(random.bounded(256));
        } else {
            bytes.resize(int(random.bounded(64)));
            for (char& b : bytes)
                b = char(random.bounded(256));
        }
        RecordReader reader;
        reader.append(bytes);
        // Either whole records, a wait for more, or a broken stream with its reason.
        while (reader.take()) {
        }
        // After take has been drained, a reader must be broken exactly when it has an error text.
        // A reader that is only waiting for more input keeps an empty error.
        EXPECT_EQ(reader.broken(), !reader.error().isEmpty());
    }
}
