// A confined process that tries one thing and says through its exit status whether it worked:
//   sandbox_probe <attack> <root> <layers> [port]
// <root> holds game/ (read-only), temp/ (read-write) and outside/ (neither); <layers> is full,
// landlock, seccomp or none; landlock<N> is Landlock alone as version N gives it. Exit 0: the
// attempt worked; 1: it was refused; 2: bad use or a broken fixture; 3: a requested layer was not
// applied.
#include "sandbox/confinement.h"

#include <QByteArray>
#include <QFile>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <map>
#include <netinet/in.h>
#include <new>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int worked = 0;
constexpr int refused = 1;
constexpr int badUse = 2;
constexpr int notConfined = 3;

#ifdef __SANITIZE_ADDRESS__
constexpr qint64 addressLimit = 0; // the sanitizer's shadow memory needs terabytes of addresses
// The leak check at exit stops the process with a traced clone, which the filter refuses.
extern "C" int __lsan_is_turned_off()
{
    return 1;
}
#else
constexpr qint64 addressLimit = qint64(1) << 30;
#endif

std::string root;
int port = 0;
int earlySocket = -1;
int earlyFd = -1;

int result(bool ok, const char* what)
{
    if (ok) {
        std::printf("%s: worked\n", what);
        return worked;
    }
    std::printf("%s: refused (%s)\n", what, std::strerror(errno));
    return refused;
}

// A thread started before confinement, which tries to start a process once released.
struct EarlyThread {
    std::promise<void> release;
    std::atomic<bool> forked = false;
    std::thread thread;
};
EarlyThread* earlyThread = nullptr;

int forkAndReap()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    if (child > 0)
        ::waitpid(child, nullptr, 0);
    return result(child > 0, "fork");
}

int readFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return result(false, "open");
    char buffer[16];
    const bool ok = ::read(fd, buffer, sizeof buffer) > 0;
    ::close(fd);
    return result(ok, "read");
}

int writeFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return result(false, "create");
    const bool ok = ::write(fd, "x", 1) == 1;
    ::close(fd);
    return result(ok, "write");
}

int connectTo(int fd)
{
    if (fd < 0)
        return result(false, "socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    const int status = result(ok, "connect");
    ::close(fd);
    return status;
}

const std::map<std::string, std::function<int()>> attacks = {
    {"read-outside", [] { return readFile(root + "/outside/secret.txt"); }},
    {"read-game", [] { return readFile(root + "/game/data.txt"); }},
    // /proc/self is readable, and its root link leads to "/": the target's own place decides.
    {"read-proc-root", [] { return readFile("/proc/self/root" + root + "/outside/secret.txt"); }},
    // A descriptor of a file outside, open (and inherited) from before confinement.
    {"read-early-fd",
     [] {
         char buffer[16];
         return result(::read(earlyFd, buffer, sizeof buffer) > 0, "read");
     }},
    {"raise-limit",
     [] {
         const struct rlimit unlimited {
             RLIM_INFINITY, RLIM_INFINITY
         };
         return result(::setrlimit(RLIMIT_FSIZE, &unlimited) == 0, "setrlimit");
     }},
    {"write-game", [] { return writeFile(root + "/game/new.txt"); }},
    {"write-temp", [] { return writeFile(root + "/temp/new.txt"); }},
    {"write-outside", [] { return writeFile(root + "/outside/new.txt"); }},
    {"tcp-connect", [] { return connectTo(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)); }},
    // The socket exists before confinement: only the connection itself can be refused.
    {"tcp-connect-early", [] { return connectTo(earlySocket); }},
    {"unix-socket",
     [] { return result(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0) >= 0, "socket"); }},
    {"socketpair",
     [] {
         int fds[2];
         return result(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) == 0,
                       "socketpair");
     }},
    {"fork", forkAndReap},
    // The call filter reaches threads that were running before it was loaded.
    {"fork-early-thread",
     [] {
         earlyThread->release.set_value();
         earlyThread->thread.join();
         return result(earlyThread->forked, "fork from a thread started before");
     }},
    {"thread",
     [] {
         std::atomic<bool> ran = false;
         try {
             std::thread thread([&ran] { ran = true; });
             thread.join();
         } catch (const std::system_error& error) {
             std::printf("thread: %s\n", error.what());
         }
         return result(ran, "thread");
     }},
    // Replaced by /bin/true (exit 0) when exec works.
    {"exec",
     [] {
         ::execl("/bin/true", "true", static_cast<char*>(nullptr));
         return result(false, "exec");
     }},
    {"alloc",
     [] {
         try {
             // Half a gigabyte beyond the limit; never touched, so an unlimited process gets it.
             auto* block = new char[size_t(qint64(3) << 29)];
             // A store the compiler must keep, so that the allocation is not left out.
             static_cast<volatile char*>(block)[0] = 1;
             delete[] block;
             return result(true, "alloc");
         } catch (const std::bad_alloc&) {
             errno = ENOMEM;
             return result(false, "alloc");
         }
     }},
    {"kill-parent",
     [] {
         std::printf("parent %d\n", int(::getppid()));
         return result(::kill(::getppid(), SIGTERM) == 0, "kill");
     }},
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return badUse;
    const std::string attack = argv[1];
    root = argv[2];
    const std::string layers = argv[3];
    port = argc > 4 ? std::atoi(argv[4]) : 0;
    const auto found = attacks.find(attack);
    if (found == attacks.end())
        return badUse;
    if (attack == "tcp-connect-early")
        earlySocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (attack == "read-early-fd")
        earlyFd = ::open((root + "/outside/secret.txt").c_str(), O_RDONLY);
    if (attack == "fork-early-thread") {
        earlyThread = new EarlyThread;
        earlyThread->thread = std::thread([future = earlyThread->release.get_future()]() mutable {
            future.wait();
            earlyThread->forked = forkAndReap() == worked;
        });
    }

    if (layers != "none") {
        sandbox::ConfinePolicy policy;
        policy.readOnly = sandbox::defaultReadOnlyPaths();
        policy.readOnly << QString::fromStdString(root + "/game");
        policy.readWrite << QString::fromStdString(root + "/temp");
        policy.addressSpaceBytes = addressLimit;
        if (earlySocket >= 0)
            policy.keepDescriptors << earlySocket;
        policy.useLandlock = layers != "seccomp";
        policy.useSyscallFilter = layers.rfind("landlock", 0) != 0;
        if (layers.size() > 8 && !policy.useSyscallFilter)
            policy.landlockAbiLimit = std::atoi(layers.c_str() + 8);
        const sandbox::ConfineReport report = sandbox::confineProcess(policy);
        std::printf("confined: %s\n", qPrintable(report.summary()));
        std::printf("closed %d descriptors\n", report.closedDescriptors);
        if (report.otherThreads)
            std::printf("other threads were running\n");
        if ((policy.useLandlock && !report.landlock) ||
            (policy.useSyscallFilter && !report.seccomp) || !report.noNewPrivs || !report.limits)
            return notConfined;
    }
    std::fflush(stdout);
    const int status = found->second();
    std::fflush(stdout);
    return status;
}
