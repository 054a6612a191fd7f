#pragma once

#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>

// Faults of the file system for the length of a scope, made for this process alone.

// Files may grow only up to a size: a write past it fails as a write to a full disk does (the
// signal the kernel sends for it is ignored meanwhile, so the write only fails).
class FileSizeLimitScope {
public:
    explicit FileSizeLimitScope(rlim_t bytes)
    {
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimitScope()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimitScope(const FileSizeLimitScope&) = delete;
    FileSizeLimitScope& operator=(const FileSizeLimitScope&) = delete;
    bool active() const { return m_active; }

private:
    rlimit m_old{};
    void (*m_handler)(int) = SIG_DFL;
    bool m_active = false;
};

// Permission bits hold as they hold for an ordinary user: when the tests run as the superuser,
// who may write anything, the scope runs with the effective rights of "nobody". Files the scope
// should reach must be reachable by others.
class OrdinaryUserScope {
public:
    OrdinaryUserScope()
    {
        if (geteuid() != 0 || setegid(kNobody) != 0)
            return;
        m_dropped = seteuid(kNobody) == 0;
        if (!m_dropped && setegid(0) != 0)
            std::abort();
    }
    ~OrdinaryUserScope()
    {
        // Later tests must not run with the rights of "nobody".
        if (m_dropped && (seteuid(0) != 0 || setegid(0) != 0))
            std::abort();
    }
    OrdinaryUserScope(const OrdinaryUserScope&) = delete;
    OrdinaryUserScope& operator=(const OrdinaryUserScope&) = delete;
    bool active() const { return geteuid() != 0; }

private:
    static constexpr uid_t kNobody = 65534;
    bool m_dropped = false;
};
