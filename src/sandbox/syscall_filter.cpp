#include "sandbox/syscall_filter.h"

#include "sandbox/logging.h"

#include <cerrno>
#include <cstring>
#include <linux/seccomp.h>
#include <sched.h>
#include <seccomp.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// Refused outright with EPERM. Names this machine's libseccomp does not know are skipped.
const char* const deniedCalls[] = {
    // Networking: the one socket to the host is inherited, connected; it needs only read, write,
    // sendmsg, recvmsg and poll.
    "socket", "socketpair", "connect", "bind", "listen", "accept", "accept4",
    // New processes and programs.
    "fork", "vfork", "execve", "execveat",
    // Other processes: tracing, their memory, their descriptors, signals through pidfds.
    "ptrace", "process_vm_readv", "process_vm_writev", "process_madvise", "kcmp", "pidfd_open",
    "pidfd_getfd", "pidfd_send_signal", "tkill", "move_pages", "migrate_pages",
    // Filesystems and namespaces.
    "mount", "umount2", "pivot_root", "chroot", "unshare", "setns", "move_mount", "open_tree",
    "fsopen", "fsconfig", "fsmount", "fspick", "mount_setattr", "open_by_handle_at",
    "name_to_handle_at", "quotactl", "swapon", "swapoff", "fanotify_init",
    // The kernel itself.
    "kexec_load", "kexec_file_load", "init_module", "finit_module", "delete_module", "bpf",
    "perf_event_open", "keyctl", "add_key", "request_key", "io_uring_setup", "io_uring_enter",
    "io_uring_register", "userfaultfd", "reboot", "acct", "syslog", "iopl", "ioperm",
    "settimeofday", "clock_settime", "clock_adjtime", "adjtimex", "sethostname", "setdomainname",
    "lookup_dcookie", "vhangup", "uselib"};

class FilterContext {
public:
    FilterContext() : m_ctx(seccomp_init(SCMP_ACT_ALLOW)) {}
    ~FilterContext()
    {
        if (m_ctx)
            seccomp_release(m_ctx);
    }
    FilterContext(const FilterContext&) = delete;
    FilterContext& operator=(const FilterContext&) = delete;
    scmp_filter_ctx get() const { return m_ctx; }

private:
    scmp_filter_ctx m_ctx;
};

QString errorText(const char* what, int rc)
{
    return QStringLiteral("seccomp (%1: %2)")
        .arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(-rc)));
}

} // namespace

namespace sandbox {

bool syscallFilterAvailable()
{
    // PR_GET_SECCOMP fails with EINVAL when the kernel has no seccomp at all.
    return ::prctl(PR_GET_SECCOMP, 0, 0, 0, 0) >= 0 && seccomp_api_get() >= 1;
}

QString applySyscallFilter()
{
    if (!syscallFilterAvailable())
        return QStringLiteral("seccomp (not in this kernel)");
    FilterContext filter;
    if (!filter.get())
        return QStringLiteral("seccomp (no filter context)");
    scmp_filter_ctx ctx = filter.get();
    // Threads started before this call get the same program.
    seccomp_attr_set(ctx, SCMP_FLTATR_CTL_TSYNC, 1);

    const auto deny = SCMP_ACT_ERRNO(EPERM);
    int rc = 0;
    for (const char* name : deniedCalls) {
        const int nr = seccomp_syscall_resolve_name(name);
        if (nr == __NR_SCMP_ERROR) {
            qCDebug(lcSandbox) << "seccomp: no call named" << name;
            continue;
        }
        if ((rc = seccomp_rule_add(ctx, deny, nr, 0)) != 0)
            return errorText(name, rc);
    }

    // Threads carry CLONE_THREAD; a clone without it is a new process.
    if ((rc = seccomp_rule_add(ctx, deny, SCMP_SYS(clone), 1,
                               SCMP_A0_64(SCMP_CMP_MASKED_EQ, CLONE_THREAD, 0))) != 0)
        return errorText("clone", rc);
    // clone3 passes its flags in memory, out of the filter's sight.
    if ((rc = seccomp_rule_add(ctx, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(clone3), 0)) != 0)
        return errorText("clone3", rc);

    // Signals only to this process (no new processes can exist beside it).
    const scmp_datum_t self = scmp_datum_t(::getpid());
    for (const int nr : {SCMP_SYS(kill), SCMP_SYS(tgkill), SCMP_SYS(rt_sigqueueinfo),
                         SCMP_SYS(rt_tgsigqueueinfo)}) {
        if ((rc = seccomp_rule_add(ctx, deny, nr, 1, SCMP_A0_32(SCMP_CMP_NE, self))) != 0)
            return errorText("kill", rc);
    }

    // Limits can be read, not changed (root could raise the hard limits again).
    if ((rc = seccomp_rule_add(ctx, deny, SCMP_SYS(setrlimit), 0)) != 0)
        return errorText("setrlimit", rc);
    if ((rc = seccomp_rule_add(ctx, deny, SCMP_SYS(prlimit64), 1, SCMP_A2_64(SCMP_CMP_NE, 0))) != 0)
        return errorText("prlimit64", rc);

    // Only the query form of personality() (0xffffffff) is left.
    if ((rc = seccomp_rule_add(ctx, deny, SCMP_SYS(personality), 1,
                               SCMP_A0_32(SCMP_CMP_NE, 0xffffffffU))) != 0)
        return errorText("personality", rc);

    // Pushing characters into the controlling terminal's input would type commands into the
    // shell that started the program.
    for (const unsigned long request : {TIOCSTI, TIOCLINUX}) {
        if ((rc = seccomp_rule_add(ctx, deny, SCMP_SYS(ioctl), 1,
                                   SCMP_A1_32(SCMP_CMP_EQ, scmp_datum_t(request)))) != 0)
            return errorText("ioctl", rc);
    }

    if ((rc = seccomp_load(ctx)) != 0)
        return errorText("load", rc);
    return {};
}

} // namespace sandbox
