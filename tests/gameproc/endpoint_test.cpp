// The socket end that carries calls between host and runner: replies, calls nested both ways,
// a silent peer bounded, and a peer that sends rubbish or goes away.

#include "gameproc/endpoint.h"

#include <QCoreApplication>
#include <functional>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace gameproc;

namespace {

// The other side, on a thread of its own with blocking reads: serves calls with a script.
class RawPeer {
public:
    explicit RawPeer(int fd) : m_fd(fd) {}
    ~RawPeer() { ::close(m_fd); }

    void write(const QByteArray& bytes)
    {
        ASSERT_EQ(::write(m_fd, bytes.data(), bytes.size()), bytes.size());
    }
    void send(const Record& r) { write(EncodeRecord(r)); }
    std::optional<Record> read()
    {
        while (!m_reader.hasRecord() && !m_reader.broken()) {
            char b[4096];
            const ssize_t n = ::read(m_fd, b, sizeof b);
            if (n <= 0)
                return std::nullopt;
            m_reader.append(b, n);
        }
        return m_reader.take();
    }

private:
    int m_fd;
    RecordReader m_reader;
};

struct Pair {
    Pair()
    {
        int fds[2];
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
        end = std::make_unique<Endpoint>(fds[0]);
        peer = std::make_unique<RawPeer>(fds[1]);
    }
    std::unique_ptr<Endpoint> end;
    std::unique_ptr<RawPeer> peer;
};

} // namespace

TEST(Endpoint, ACallGetsItsReplyWhileThePeersOwnNestedCallIsServed)
{
    Pair pair;
    QStringList served;
    pair.end->setHandler([&](const Record& r) {
        served.append(r.type == RecordType::Frame ? QStringLiteral("frame") : r.arg(0).toString());
        if (r.type != RecordType::GameCall)
            return;
        // The host's answer needs the game once more: a call inside the peer's call.
        const Endpoint::Result inner =
            pair.end->call(RecordType::Call, {QStringLiteral("inner")}, 2000);
        pair.end->reply(r.id, inner.value.toString() + QStringLiteral("+host"));
    });
    std::thread peer([&] {
        const std::optional<Record> outer = pair.peer->read();
        ASSERT_TRUE(outer);
        pair.peer->send(Record{RecordType::Frame, 0, {qint64(0)}}); // not a call: handled too
        pair.peer->send(Record{RecordType::GameCall, 1, {QStringLiteral("progress")}});
        const std::optional<Record> inner = pair.peer->read();
        ASSERT_TRUE(inner);
        EXPECT_EQ(inner->arg(0).toString(), QStringLiteral("inner"));
        pair.peer->send(Record{RecordType::Reply, inner->id, {true, QStringLiteral("game")}});
        const std::optional<Record> answer = pair.peer->read();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->type, RecordType::Reply);
        EXPECT_EQ(answer->arg(1).toString(), QStringLiteral("game+host"));
        pair.peer->send(Record{RecordType::Reply, outer->id, {true, qint64(55)}});
    });
    const Endpoint::Result result =
        pair.end->call(RecordType::Call, {QStringLiteral("score")}, 2000);
    peer.join();
    EXPECT_EQ(result.outcome, Endpoint::Outcome::Replied);
    EXPECT_EQ(result.value.toLongLong(), 55);
    EXPECT_EQ(served, (QStringList{"frame", "progress"}));
}

TEST(Endpoint, ARefusalCarriesThePeersReason)
{
    Pair pair;
    std::thread peer([&] {
        const std::optional<Record> call = pair.peer->read();
        ASSERT_TRUE(call);
        pair.peer->send(Record{RecordType::Reply, call->id, {false, QStringLiteral("it threw")}});
    });
    const Endpoint::Result result = pair.end->call(RecordType::Call, {}, 2000);
    peer.join();
    EXPECT_EQ(result.outcome, Endpoint::Outcome::Refused);
    EXPECT_EQ(result.error, QStringLiteral("it threw"));
}

TEST(Endpoint, ASilentPeerTimesOutARubbishOneOrAGoneOneBreaksTheEnd)
{
    {
        Pair pair;
        const Endpoint::Result result = pair.end->call(RecordType::Call, {}, 100);
        EXPECT_EQ(result.outcome, Endpoint::Outcome::TimedOut);
        EXPECT_FALSE(pair.end->isBroken());
    }
    const std::function<void(RawPeer&)> faults[] = {
        [](RawPeer& p) { p.write(QByteArray("\xff\xff\xff\xff garbage", 12)); },
        [](RawPeer& p) { p.write(QByteArray("\0\0\0\x0c\x63", 5) + QByteArray(11, 'x')); },
        [](RawPeer& p) {
            p.send(Record{RecordType::Reply, 999, {true}});
        }, // then closes
    };
    for (const auto& fault : faults) {
        Pair pair;
        int brokenSignals = 0;
        QObject::connect(pair.end.get(), &Endpoint::broken, [&] { ++brokenSignals; });
        std::thread peer([&] {
            if (pair.peer->read())
                fault(*pair.peer);
            pair.peer.reset(); // the peer ends
        });
        const Endpoint::Result result = pair.end->call(RecordType::Call, {}, 5000);
        peer.join();
        EXPECT_EQ(result.outcome, Endpoint::Outcome::Broken);
        EXPECT_TRUE(pair.end->isBroken());
        EXPECT_FALSE(pair.end->call(RecordType::Call, {}, 5000).ok());
        QCoreApplication::processEvents();
        EXPECT_EQ(brokenSignals, 1);
    }
}

// A record that arrives in the same read as a reply is served from the event loop afterwards:
// the socket has nothing more to say, yet the record is not left waiting.
TEST(Endpoint, ARecordReadAlongWithAReplyIsServedFromTheEventLoop)
{
    Pair pair;
    QList<RecordType> handled;
    pair.end->setHandler([&](const Record& r) { handled.append(r.type); });
    std::thread peer([&] {
        const std::optional<Record> call = pair.peer->read();
        ASSERT_TRUE(call);
        pair.peer->write(EncodeRecord(Record{RecordType::Reply, call->id, {true, qint64(1)}}) +
                         EncodeRecord(Record{RecordType::Frame, 0, {qint64(0)}}));
    });
    // One write: the reply and the frame come in one read.
    EXPECT_TRUE(pair.end->call(RecordType::Call, {}, 2000).ok());
    peer.join();
    EXPECT_TRUE(handled.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(handled, QList<RecordType>{RecordType::Frame});
}
