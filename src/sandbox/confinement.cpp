#include "sandbox/confinement.h"

#include "sandbox/landlock.h"
#include "sandbox/logging.h"
#include "sandbox/syscall_filter.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Tasks (processes and threads) on the whole machine now, from /proc/loadavg's "running/total"
// field; an upper bound of the user's own, which is what RLIMIT_NPROC counts.
qint64 tasksOnMachine()
{
    QFile loadavg(QStringLiteral("/proc/loadavg"));
    if (!loadavg.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = loadavg.readAll().split(' ');
    if (fields.size() < 4)
        return -1;
    const QList<QByteArray> runningTotal = fields.at(3).split('/');
    bool ok = false;
    const qint64 total = runningTotal.value(1).toLongLong(&ok);
    return ok ? total : -1;
}

int threadsInProcess()
{
    return int(QDir(QStringLiteral("/proc/self/task"))
                   .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                   .size());
}

int closeDescriptors(const sandbox::ConfinePolicy& policy)
{
    DIR* listing = ::opendir("/proc/self/fd");
    if (!listing)
        return 0;
    QList<int> open;
    while (const dirent* entry = ::readdir(listing)) {
        bool ok = false;
        const int fd = QByteArray(entry->d_name).toInt(&ok);
        if (ok && fd > STDERR_FILENO && fd != ::dirfd(listing) && fd != policy.hostSocketFd &&
            !policy.keepDescriptors.contains(fd))
            open << fd;
    }
    ::closedir(listing);
    int closed = 0;
    for (const int fd : open) {
        if (::close(fd) == 0)
            ++closed;
    }
    return closed;
}

bool setLimit(int resource, rlim_t value, const char* name, QStringList& failures)
{
    struct rlimit current {};
    if (::getrlimit(resource, &current) != 0) {
        failures << QLatin1String(name);
        return false;
    }
    // Never raise a limit the process already has lower.
    const rlim_t wanted = current.rlim_max == RLIM_INFINITY ? value : qMin(value, current.rlim_max);
    const struct rlimit limit {
        wanted, wanted
    };
    if (::setrlimit(resource, &limit) != 0) {
        qCWarning(lcSandbox) << "No limit" << name << std::strerror(errno);
        failures << QLatin1String(name);
        return false;
    }
    return true;
}

bool applyLimits(const sandbox::ConfinePolicy& policy, qint64 tasks, QStringList& failures)
{
    bool ok = true;
    if (policy.addressSpaceBytes > 0)
        ok &= setLimit(RLIMIT_AS, rlim_t(policy.addressSpaceBytes), "address space", failures);
    ok &= setLimit(RLIMIT_FSIZE, rlim_t(policy.fileSizeBytes), "file size", failures);
    ok &= setLimit(RLIMIT_CORE, 0, "core files", failures);
    ok &= setLimit(RLIMIT_NOFILE, rlim_t(policy.openFiles), "open files", failures);
    if (tasks > 0) {
        ok &= setLimit(RLIMIT_NPROC, rlim_t(tasks + policy.extraTasks), "processes", failures);
    } else {
        failures << QStringLiteral("processes");
        ok = false;
    }
    return ok;
}

} // namespace

namespace sandbox {

QString ConfineReport::summary() const
{
    QStringList parts;
    if (landlock) {
        QStringList extras;
        if (landlockNetwork)
            extras << QStringLiteral("network");
        if (landlockScopes)
            extras << QStringLiteral("scopes");
        parts << QStringLiteral("landlock %1%2")
                     .arg(landlockAbi)
                     .arg(extras.isEmpty() ? QString()
                                           : QStringLiteral(" (%1)").arg(extras.join(u", ")));
    }
    if (seccomp)
        parts << QStringLiteral("seccomp");
    if (noNewPrivs)
        parts << QStringLiteral("no-new-privs");
    if (limits)
        parts << QStringLiteral("limits");
    QString text = parts.isEmpty() ? QStringLiteral("none") : parts.join(u", ");
    if (!missing.isEmpty())
        text += QStringLiteral("; missing: ") + missing;
    return text;
}

int landlockAbi()
{
    return queryLandlockAbi();
}

bool seccompAvailable()
{
    return syscallFilterAvailable();
}

ConfineReport confineProcess(const ConfinePolicy& policy)
{
    ConfineReport report;
    QStringList missing;

    // Read while /proc is still open to us.
    const qint64 tasks = tasksOnMachine();
    report.otherThreads = threadsInProcess() > 1;
    if (report.otherThreads)
        missing << QStringLiteral("Landlock for threads started before confinement");
    if (policy.closeOtherDescriptors)
        report.closedDescriptors = closeDescriptors(policy);

    report.noNewPrivs = ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0;
    if (!report.noNewPrivs)
        missing << QStringLiteral("no-new-privs");

    report.landlockAbi = queryLandlockAbi();
    if (policy.useLandlock) {
        const LandlockResult landlock =
            applyLandlock(policy.readOnly, policy.readWrite, policy.landlockAbiLimit);
        report.landlock = landlock.applied;
        report.landlockAbi = landlock.abi;
        report.landlockNetwork = landlock.network;
        report.landlockScopes = landlock.scopes;
        if (!landlock.applied) {
            missing << landlock.error;
        } else {
            if (!landlock.network)
                missing << QStringLiteral("Landlock network rules (version 4)");
            if (!landlock.scopes)
                missing << QStringLiteral("Landlock signal and socket scopes (version 6)");
        }
    } else {
        missing << QStringLiteral("Landlock (turned off)");
    }

    // After Landlock, which opens a descriptor per path: the open-files limit may be below the
    // descriptors in use.
    QStringList limitFailures;
    report.limits = applyLimits(policy, tasks, limitFailures);
    if (!report.limits)
        missing << QStringLiteral("limits (%1)").arg(limitFailures.join(u", "));

    // Last: the filter forbids nothing the steps above need, but it is the one that must not be
    // loosened by anything after it.
    if (policy.useSyscallFilter) {
        const QString error = applySyscallFilter();
        report.seccomp = error.isEmpty();
        if (!report.seccomp)
            missing << error;
    } else {
        missing << QStringLiteral("seccomp (turned off)");
    }

    report.missing = missing.join(u"; ");
    qCInfo(lcSandbox).noquote() << "Confined:" << report.summary() << "host socket"
                                << policy.hostSocketFd << "closed descriptors"
                                << report.closedDescriptors;
    return report;
}

bool narrowFileAccess(const QStringList& readOnly, const QStringList& readWrite, QString* error)
{
    const LandlockResult landlock = applyLandlock(readOnly, readWrite);
    if (!landlock.applied && error)
        *error = landlock.error;
    return landlock.applied;
}

QStringList defaultReadOnlyPaths()
{
    QStringList paths;
    // Qt's own folders: libraries, plugins (platform, image formats, scene graph), QML imports,
    // translations and data.
    for (const auto location :
         {QLibraryInfo::PrefixPath, QLibraryInfo::LibrariesPath, QLibraryInfo::PluginsPath,
          QLibraryInfo::QmlImportsPath, QLibraryInfo::TranslationsPath, QLibraryInfo::DataPath,
          QLibraryInfo::ArchDataPath}) {
        const QString path = QLibraryInfo::path(location);
        // The prefix is /usr on a system Qt: far too wide; the other entries cover what it holds.
        if (location == QLibraryInfo::PrefixPath && (path == u"/usr" || path == u"/"))
            continue;
        paths << path;
    }
    paths << QStringLiteral("/lib") << QStringLiteral("/lib64") << QStringLiteral("/usr/lib")
          << QStringLiteral("/usr/lib64") << QStringLiteral("/usr/local/lib");
    // Fonts, their configuration and caches; the locale, character set and time-zone data. The
    // offscreen platform reads no keyboard tables (/usr/share/X11).
    paths << QStringLiteral("/usr/share/fonts") << QStringLiteral("/usr/local/share/fonts")
          << QStringLiteral("/etc/fonts") << QStringLiteral("/var/cache/fontconfig")
          << QStringLiteral("/usr/share/fontconfig") << QStringLiteral("/usr/share/locale")
          << QStringLiteral("/etc/locale.alias") << QStringLiteral("/usr/share/zoneinfo")
          << QStringLiteral("/etc/localtime") << QStringLiteral("/etc/ld.so.cache")
          << QStringLiteral("/usr/share/mime");
    const QString home = QDir::homePath();
    paths << home + QStringLiteral("/.fonts") << home + QStringLiteral("/.local/share/fonts");
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!cache.isEmpty())
        paths << cache + QStringLiteral("/fontconfig");
    // The process's own entries: the C library reads its memory map for the main thread's stack
    // bounds, which the QML engine asks for. /proc/self resolves to this process's folder now.
    paths << QStringLiteral("/proc/self") << QStringLiteral("/sys/devices/system/cpu");
    paths << QStringLiteral("/dev/urandom") << QStringLiteral("/dev/null");
    paths.removeDuplicates();
    return paths;
}

} // namespace sandbox
