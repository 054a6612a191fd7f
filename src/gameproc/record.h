#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <deque>
#include <optional>

// The records host and game runner exchange over their socket. A record on the wire is a
// 4-byte big-endian length of its body, then the body: its type (1 byte), its id (4 bytes, the
// call it belongs to; 0 for none) and its arguments as a list of values.
//
// Values are a closed set: nothing (an invalid QVariant), bool, whole number (64 bits), double,
// text, bytes, list, map (text keys) and image (ARGB32 premultiplied, at most kMaxImageSide on a
// side). Anything else is written as nothing. The reader trusts nothing: a record longer than
// kMaxRecordBytes, a value tag it does not know, a length running past its record, nesting
// deeper than kMaxDepth or an image whose size does not match its pixels makes the stream
// broken; it never reads outside its buffer.
namespace gameproc {

enum class RecordType : quint8 {
    Hello = 1,   // runner to host, once it is up: [protocol version, pid]
    Load,        // host to runner, a call: [LoadRequest fields as a map]
    Call,        // host to runner, a call: [cmd, info1, info2] or ["flash", request XML]
    GameCall,    // runner to host, a call: [member, args...] (framework members, "flash")
    Reply,       // the answer to a call of the same id: [ok, value or error text]
    Frame,       // runner to host: [slot, width, height, dirty x, y, w, h]
    FrameAck,    // host to runner: the frame of that slot has been taken
    Input,       // host to runner: [kind, ...] (input.h)
    Geometry,    // host to runner: [width, height]
    Visibility,  // host to runner: [shown]
    Unload,      // host to runner: stop the game and end
    Log,         // runner to host: [level, text]
    Runaway,     // runner to host: the movie's script ran past the watchdog's bound
    Alive,       // runner to host, every second from its event loop: it still answers
    ScriptError, // runner to host: a movie's script error [file URL, line, text, while loading]
};
// The newest type: records of types above it do not read.
inline constexpr RecordType kLastRecordType = RecordType::ScriptError;

struct Record {
    RecordType type = RecordType::Log;
    quint32 id = 0;
    QVariantList args;

    QVariant arg(int i) const { return i < args.size() ? args.at(i) : QVariant(); }
};

inline constexpr int kMaxRecordBytes = 80 * 1024 * 1024;
inline constexpr int kMaxDepth = 8;
inline constexpr int kMaxImageSide = 8192;
inline constexpr int kProtocolVersion = 2;

// The record with its length prefix.
QByteArray EncodeRecord(const Record& record);

// Cuts records out of the bytes read from a socket, in order.
class RecordReader {
public:
    // Adds bytes as they were read; decodes every record they complete. Once broken, ignores
    // everything.
    void append(const QByteArray& bytes);
    void append(const char* data, qsizetype size);

    // The oldest decoded record not yet taken.
    std::optional<Record> take();
    bool hasRecord() const { return !m_records.empty(); }

    bool broken() const { return !m_error.isEmpty(); }
    // Why the stream broke.
    QString error() const { return m_error; }

private:
    void decodeAvailable();

    QByteArray m_buffer;
    qsizetype m_start = 0;
    std::deque<Record> m_records;
    QString m_error;
};

// One record's body (without its length) as a record; empty with error set when it is not one.
std::optional<Record> DecodeRecordBody(const QByteArray& body, QString* error);

} // namespace gameproc
