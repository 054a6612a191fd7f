#pragma once

#include "gameproc/record.h"

#include <QObject>
#include <QSet>
#include <QSocketNotifier>
#include <functional>
#include <memory>

// One end of the socket between the host and a game runner. Records that are not replies go
// to the handler, in order, on this thread: from the event loop (a socket notifier) or from
// inside call() while it waits. Calls are synchronous and nest both ways: while a call waits
// for its reply, the peer's own calls are served through the handler, which may call back.
//
// The end breaks for good when the peer closes its end, a write fails, or a record does not
// decode; broken() is emitted once, queued, and every later call fails at once.
namespace gameproc {

class Endpoint final : public QObject {
    Q_OBJECT
public:
    // Takes the connected stream socket fd (closed with this object).
    explicit Endpoint(int fd, QObject* parent = nullptr);
    ~Endpoint() override;

    using Handler = std::function<void(const Record&)>;
    void setHandler(Handler handler) { m_handler = std::move(handler); }

    // Reading from the event loop; off while the owner wants records only inside its calls.
    void setNotifying(bool on);

    enum class Outcome { Replied, Refused, Broken, TimedOut };
    struct Result {
        Outcome outcome = Outcome::Broken;
        QVariant value; // the reply's value (Replied)
        QString error;  // the peer's reason (Refused) or ours (Broken, TimedOut)
        bool ok() const { return outcome == Outcome::Replied; }
    };

    // Sends a call and waits for its reply, serving the peer's records meanwhile. silenceMs
    // bounds how long the peer may stay silent (records it sends, and the time the handler
    // takes, do not count); -1 waits as long as the peer lives.
    Result call(RecordType type, const QVariantList& args, int silenceMs);

    // A record that expects no reply. False once broken.
    bool send(const Record& record);
    bool reply(quint32 id, const QVariant& value) { return answer(id, true, value); }
    bool refuse(quint32 id, const QString& why) { return answer(id, false, why); }

    bool isBroken() const { return !m_brokenWhy.isEmpty(); }
    QString brokenReason() const { return m_brokenWhy; }
    // Breaks the end now (the owner gave up on the peer).
    void shutDown(const QString& why);

    // Reads what the socket holds and serves it, as the event loop would.
    void pump();

signals:
    void broken(const QString& why);

private:
    bool answer(quint32 id, bool ok, const QVariant& value);
    // Reads once what is there; waits up to timeoutMs for it (-1: no bound, 0: no wait).
    // False when nothing came in time.
    bool readSome(int timeoutMs);
    void dispatch(Record record);
    void breakWith(const QString& why);
    void servePendingLater();

    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    RecordReader m_reader;
    Handler m_handler;
    quint32 m_nextId = 0;
    QSet<quint32> m_waiting;
    QHash<quint32, Record> m_replies;
    QString m_brokenWhy;
    bool m_pumpQueued = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace gameproc
