/*
 * Carries records over a nonblocking stream socket. send() writes a whole encoded record, waiting
 * with poll when the socket is full, and readSome() drains what the socket holds into the
 * RecordReader, which cuts it into decoded records. pump() serves those records from the event
 * loop, and call() serves them inline while it waits. Replies are parked by id in m_replies for
 * the call that registered that id in m_waiting. Every failure goes through breakWith(), which
 * keeps the first reason, shuts the socket and queues broken().
 */
#include "gameproc/endpoint.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QScopeGuard>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace gameproc {

namespace {
// A write the peer does not take within this time breaks the end (its buffer stays full).
constexpr int kWriteBoundMs = 10000;
} // namespace

Endpoint::Endpoint(int fd, QObject* parent) : QObject(parent), m_fd(fd)
{
    // The socket is made nonblocking so recv and send return EAGAIN instead of blocking; if
    // F_GETFL fails, the flags are left unchanged.
    const int flags = ::fcntl(m_fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(m_fd, F_SETFL, flags | O_NONBLOCK);
    // The notifier only signals readability; pump() then drains the socket, so one activation can
    // serve several records.
    m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &Endpoint::pump);
}

// Clearing the shared alive flag first tells any pump() or call() still on the stack, each holding
// its own copy of the pointer, that this object is gone.
Endpoint::~Endpoint()
{
    *m_alive = false;
    // The notifier is destroyed before its descriptor is closed.
    m_notifier.reset();
    if (m_fd >= 0)
        ::close(m_fd);
}

void Endpoint::setNotifying(bool on)
{
    // Reading stays off once the end is broken, whatever the caller asks.
    if (m_notifier)
        m_notifier->setEnabled(on && !isBroken());
}

void Endpoint::breakWith(const QString& why)
{
    // Only the first reason is kept, so broken() is emitted once.
    if (isBroken())
        return;
    // An empty reason is replaced because an empty m_brokenWhy is what isBroken() reads as not
    // broken.
    m_brokenWhy = why.isEmpty() ? QStringLiteral("the connection broke") : why;
    if (m_notifier)
        m_notifier->setEnabled(false);
    ::shutdown(m_fd, SHUT_RDWR);
    // The signal is queued so its receivers never run inside send, readSome or call; the reason is
    // captured by value.
    QMetaObject::invokeMethod(
        this, [this, why = m_brokenWhy] { emit broken(why); }, Qt::QueuedConnection);
}

void Endpoint::shutDown(const QString& why)
{
    breakWith(why);
}

// Loops until every byte is written; MSG_NOSIGNAL turns a closed peer into an error return instead
// of SIGPIPE.
bool Endpoint::send(const Record& record)
{
    if (isBroken())
        return false;
    const QByteArray bytes = EncodeRecord(record);
    qsizetype done = 0;
    QElapsedTimer timer;
    timer.start();
    while (done < bytes.size()) {
        const ssize_t n =
            ::send(m_fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The bound covers the whole record, not each wait: with 7000 ms already spent
            // waiting, poll gets the remaining 3000 ms.
            const int left = kWriteBoundMs - int(timer.elapsed());
            pollfd p{m_fd, POLLOUT, 0};
            // When poll times out it returns 0 and the loop tries once more; the next EAGAIN finds
            // no time left and breaks the end.
            if (left > 0 && ::poll(&p, 1, left) >= 0 && !(p.revents & (POLLERR | POLLHUP)))
                continue;
            breakWith(QStringLiteral("the other side does not take what is sent"));
            return false;
        }
        // send returning 0, or failing with any other error, means the peer is gone.
        breakWith(QStringLiteral("the other side has gone"));
        return false;
    }
    return true;
}

bool Endpoint::answer(quint32 id, bool ok, const QVariant& value)
{
    return send(Record{RecordType::Reply, id, {ok, value}});
}

bool Endpoint::readSome(int timeoutMs)
{
    if (isBroken())
        return false;
    if (timeoutMs != 0) {
        pollfd p{m_fd, POLLIN, 0};
        int r = 0;
        do {
            r = ::poll(&p, 1, timeoutMs);
        } while (r < 0 && errno == EINTR);
        // Only a timeout returns early here; a poll error goes on to recv.
        if (r == 0)
            return false;
    }
    char buffer[64 * 1024];
    bool any = false;
    for (;;) {
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            any = true;
            m_reader.append(buffer, n);
            // A record that does not decode breaks the end at once, and the reader drops its
            // buffer.
            if (m_reader.broken()) {
                breakWith(QStringLiteral("unreadable record: ") + m_reader.error());
                return true;
            }
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // The socket is empty: report whether anything was read.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return any;
        // recv returning 0 is an orderly close by the peer.
        breakWith(n == 0 ? QStringLiteral("the other side closed the connection")
                         : QStringLiteral("the connection failed"));
        return true;
    }
}

void Endpoint::dispatch(Record record)
{
    // Replies never reach the handler: each is kept for the call still waiting on its id, or
    // dropped when that call has already returned or timed out.
    if (record.type == RecordType::Reply) {
        const quint32 id = record.id;
        if (m_waiting.contains(id))
            m_replies.emplace(id, std::move(record));
        return; // a reply nobody waits for any more
    }
    // Other records are dropped when no handler is set.
    if (m_handler)
        m_handler(record);
}

void Endpoint::pump()
{
    // This local copy of the alive flag outlives the object if a handler deletes it, so the loop
    // stops instead of touching freed members.
    const std::shared_ptr<bool> alive = m_alive;
    // Reads without waiting; records already decoded in the reader are served even when nothing
    // new arrived.
    readSome(0);
    while (*alive) {
        std::optional<Record> record = m_reader.take();
        if (!record)
            break;
        dispatch(std::move(*record));
    }
}

void Endpoint::servePendingLater()
{
    // Records read along with a reply wait in the reader, where the socket notifier cannot see
    // them: they are served from the event loop.
    if (m_reader.hasRecord() && !m_pumpQueued) {
        // The flag keeps at most one queued pump pending at a time.
        m_pumpQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_pumpQueued = false;
                pump();
            },
            Qt::QueuedConnection);
    }
}

Endpoint::Result Endpoint::call(RecordType type, const QVariantList& args, int silenceMs)
{
    // On every return, records still decoded in the reader are handed to the event loop, unless
    // the object was destroyed during the call.
    const auto served = qScopeGuard([this, alive = m_alive] {
        if (*alive)
            servePendingLater();
    });
    Result result;
    if (isBroken()) {
        result.error = m_brokenWhy;
        return result;
    }
    const std::shared_ptr<bool> alive = m_alive;
    // Ids skip 0 when the counter wraps: after 0xFFFFFFFF the next id is 1.
    const quint32 id = ++m_nextId == 0 ? ++m_nextId : m_nextId;
    // The id is registered before sending, so a reply read during a nested call is kept for this
    // one.
    m_waiting.insert(id);
    if (!send(Record{type, id, args})) {
        m_waiting.remove(id);
        result.error = m_brokenWhy;
        return result;
    }
    QElapsedTimer silence;
    silence.start();
    for (;;) {
        if (!*alive) {
            result.error = QStringLiteral("the connection was closed during the call");
            return result;
        }
        if (auto it = m_replies.find(id); it != m_replies.end()) {
            const Record reply = std::move(*it);
            m_replies.erase(it);
            m_waiting.remove(id);
            // A reply's arguments are [ok, value]; on refusal the second one is the peer's reason.
            const bool ok = reply.arg(0).toBool();
            result.outcome = ok ? Outcome::Replied : Outcome::Refused;
            if (ok)
                result.value = reply.arg(1);
            else
                result.error = reply.arg(1).toString();
            return result;
        }
        // Serving a record restarts the silence timer, so the handler's time does not count toward
        // silenceMs.
        if (std::optional<Record> record = m_reader.take()) {
            dispatch(std::move(*record));
            silence.restart();
            continue;
        }
        if (isBroken()) {
            m_waiting.remove(id);
            result.error = m_brokenWhy;
            return result;
        }
        // With silenceMs at -1, readSome waits without bound. For example, silenceMs 500 with 200
        // ms of silence so far leaves a wait of 300 ms.
        int wait = -1;
        if (silenceMs >= 0) {
            wait = silenceMs - int(silence.elapsed());
            if (wait <= 0) {
                m_waiting.remove(id);
                result.outcome = Outcome::TimedOut;
                result.error = QStringLiteral("no answer within %1 ms").arg(silenceMs);
                return result;
            }
        }
        // A readSome that times out just loops; the next pass finds no time left and returns
        // TimedOut.
        readSome(wait);
    }
}

} // namespace gameproc
