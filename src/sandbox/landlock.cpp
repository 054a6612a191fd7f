#include "sandbox/landlock.h"

#include "sandbox/logging.h"

#include <QFile>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <linux/types.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// The system headers may predate the kernel: the structures and flags are spelt out here, from
// the kernel's stable interface, so that every version the running kernel knows can be used.
namespace {

#ifndef __NR_landlock_create_ruleset
constexpr long landlockCreateRulesetNr = 444;
constexpr long landlockAddRuleNr = 445;
constexpr long landlockRestrictSelfNr = 446;
#else
constexpr long landlockCreateRulesetNr = __NR_landlock_create_ruleset;
constexpr long landlockAddRuleNr = __NR_landlock_add_rule;
constexpr long landlockRestrictSelfNr = __NR_landlock_restrict_self;
#endif

struct RulesetAttr {
    __u64 handledAccessFs;
    __u64 handledAccessNet; // version 4
    __u64 scoped;           // version 6
};

struct PathBeneathAttr {
    __u64 allowedAccess;
    __s32 parentFd;
} __attribute__((packed));

constexpr __u32 createRulesetVersion = 1U << 0;
constexpr int rulePathBeneath = 1;

constexpr __u64 fsExecute = 1ULL << 0;
constexpr __u64 fsWriteFile = 1ULL << 1;
constexpr __u64 fsReadFile = 1ULL << 2;
constexpr __u64 fsReadDir = 1ULL << 3;
constexpr __u64 fsRemoveDir = 1ULL << 4;
constexpr __u64 fsRemoveFile = 1ULL << 5;
constexpr __u64 fsMakeChar = 1ULL << 6;
constexpr __u64 fsMakeDir = 1ULL << 7;
constexpr __u64 fsMakeReg = 1ULL << 8;
constexpr __u64 fsMakeSock = 1ULL << 9;
constexpr __u64 fsMakeFifo = 1ULL << 10;
constexpr __u64 fsMakeBlock = 1ULL << 11;
constexpr __u64 fsMakeSym = 1ULL << 12;
constexpr __u64 fsRefer = 1ULL << 13;    // version 2
constexpr __u64 fsTruncate = 1ULL << 14; // version 3
constexpr __u64 fsIoctlDev = 1ULL << 15; // version 5

constexpr __u64 netBindTcp = 1ULL << 0;    // version 4
constexpr __u64 netConnectTcp = 1ULL << 1; // version 4

constexpr __u64 scopeAbstractUnixSocket = 1ULL << 0; // version 6
constexpr __u64 scopeSignal = 1ULL << 1;             // version 6

// Rights that make sense on a single file; a rule on a file with any other right is refused.
constexpr __u64 fileRights = fsExecute | fsWriteFile | fsReadFile | fsTruncate | fsIoctlDev;

constexpr __u64 readRights = fsReadFile | fsReadDir;
// Device nodes stay out even in the temporary folder (root could otherwise make one for a disk),
// and so do sockets (no socket can be made anyway) and running programs.
constexpr __u64 readWriteRights = readRights | fsWriteFile | fsRemoveDir | fsRemoveFile |
                                  fsMakeDir | fsMakeReg | fsMakeFifo | fsMakeSym | fsRefer |
                                  fsTruncate;

__u64 handledFsRights(int abi)
{
    __u64 rights = fsExecute | fsWriteFile | fsReadFile | fsReadDir | fsRemoveDir | fsRemoveFile |
                   fsMakeChar | fsMakeDir | fsMakeReg | fsMakeSock | fsMakeFifo | fsMakeBlock |
                   fsMakeSym;
    if (abi >= 2)
        rights |= fsRefer;
    if (abi >= 3)
        rights |= fsTruncate;
    if (abi >= 5)
        rights |= fsIoctlDev;
    return rights;
}

class FdCloser {
public:
    explicit FdCloser(int fd) : m_fd(fd) {}
    ~FdCloser()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FdCloser(const FdCloser&) = delete;
    FdCloser& operator=(const FdCloser&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Allows `rights` beneath `path` (narrowed to file rights when it is a file). Missing paths are
// skipped: the default list names folders that not every machine has.
void allowBeneath(int rulesetFd, const QString& path, __u64 rights, __u64 handled)
{
    const QByteArray native = QFile::encodeName(path);
    FdCloser fd(::open(native.constData(), O_PATH | O_CLOEXEC));
    if (fd.get() < 0) {
        qCDebug(lcSandbox) << "Landlock: skipped" << path << std::strerror(errno);
        return;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return;
    PathBeneathAttr attr{};
    attr.allowedAccess = rights & handled;
    if (!S_ISDIR(st.st_mode))
        attr.allowedAccess &= fileRights;
    attr.parentFd = fd.get();
    if (::syscall(landlockAddRuleNr, rulesetFd, rulePathBeneath, &attr, 0) != 0)
        qCWarning(lcSandbox) << "Landlock: no rule for" << path << std::strerror(errno);
}

} // namespace

namespace sandbox {

int queryLandlockAbi()
{
    const long abi = ::syscall(landlockCreateRulesetNr, nullptr, 0, createRulesetVersion);
    return abi > 0 ? int(abi) : 0;
}

LandlockResult applyLandlock(const QStringList& readOnly, const QStringList& readWrite,
                             int abiLimit)
{
    LandlockResult result;
    result.abi = queryLandlockAbi();
    if (result.abi <= 0) {
        result.error = QStringLiteral("Landlock (not in this kernel or disabled)");
        return result;
    }
    if (abiLimit > 0)
        result.abi = qMin(result.abi, abiLimit);

    RulesetAttr attr{};
    attr.handledAccessFs = handledFsRights(result.abi);
    size_t attrSize = offsetof(RulesetAttr, handledAccessNet);
    if (result.abi >= 4) {
        attr.handledAccessNet = netBindTcp | netConnectTcp;
        attrSize = offsetof(RulesetAttr, scoped);
    }
    if (result.abi >= 6) {
        attr.scoped = scopeAbstractUnixSocket | scopeSignal;
        attrSize = sizeof(RulesetAttr);
    }
    FdCloser ruleset(int(::syscall(landlockCreateRulesetNr, &attr, attrSize, 0)));
    if (ruleset.get() < 0) {
        result.error = QStringLiteral("Landlock (ruleset refused: %1)")
                           .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return result;
    }

    for (const QString& path : readOnly)
        allowBeneath(ruleset.get(), path, readRights, attr.handledAccessFs);
    for (const QString& path : readWrite)
        allowBeneath(ruleset.get(), path, readWriteRights, attr.handledAccessFs);

    if (::syscall(landlockRestrictSelfNr, ruleset.get(), 0) != 0) {
        result.error = QStringLiteral("Landlock (restriction refused: %1)")
                           .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return result;
    }
    result.applied = true;
    result.network = result.abi >= 4;
    result.scopes = result.abi >= 6;
    return result;
}

} // namespace sandbox
