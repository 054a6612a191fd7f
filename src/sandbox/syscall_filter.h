#pragma once

#include <QString>

namespace sandbox {

// Loads a seccomp program into every thread of the process that lets all calls through except
// those a game never needs and an attacker wants: new sockets (of any family) and socket
// connections, new processes (threads stay allowed), exec, tracing and other processes' memory,
// mounting and namespaces, kernel keys, BPF, performance counters, io_uring, module loading,
// personality changes, changed resource limits, signals to other processes and typing into the
// terminal. Denied calls fail with EPERM; clone3 fails with ENOSYS so that the C library falls back
// to clone, whose flags the program can see. Returns an empty string on success, else what went
// wrong.
QString applySyscallFilter();

// True when the kernel runs seccomp programs.
bool syscallFilterAvailable();

} // namespace sandbox
