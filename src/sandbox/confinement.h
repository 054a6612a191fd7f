#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Confinement of a game-runner process: a game folder comes from anyone, so the process that runs
// it gives up, once and for good, what a game has no business doing. Four layers, each applied
// when the kernel offers it:
//   - no new privileges (set-user-id programs and file capabilities stop granting anything);
//   - Landlock: read-only access beneath the given folders, read-write beneath the private
//     temporary folder, nothing elsewhere; no TCP bind or connect; no signals to, and no abstract
//     unix sockets of, processes outside the confined one;
//   - a system-call filter: no new sockets, no new processes (threads stay allowed), no exec, no
//     tracing, mounting, namespaces, kernel keys, BPF or io_uring, no signals to other processes,
//     no changes to the limits;
//   - resource limits: address space, file size, no core files, processes, open files.
// Descriptors inherited from the parent, other than the standard ones and the host socket, are
// closed first.
// Landlock and the call filter bind only the calling thread and the threads it starts later, so
// confineProcess() must run while the process has a single thread: before QGuiApplication (which
// also opens descriptors of its own) and before any game code.

namespace sandbox {

struct ConfinePolicy {
    // Folders (or single files) the process may read: libraries, Qt's plugins and QML imports,
    // fonts, the game folder, the skin's pictures. defaultReadOnlyPaths() gives the system part.
    QStringList readOnly;
    // Folders the process may read, write, create and delete in: the runner's private temporary
    // folder.
    QStringList readWrite;
    // The socket to the host, inherited already open and connected. It keeps working because the
    // filter leaves read, write, sendmsg, recvmsg and poll alone, and it is kept open.
    int hostSocketFd = -1;
    // Landlock judges opening, not descriptors already open: an inherited descriptor of a file
    // outside the allowed folders would stay usable. So every descriptor other than 0, 1, 2, the
    // host socket and these is closed (turn off only when others are known to be harmless).
    QList<int> keepDescriptors;
    bool closeOtherDescriptors = true;

    qint64 addressSpaceBytes = qint64(1) << 30; // 0: no limit (address sanitizer builds)
    qint64 fileSizeBytes = qint64(64) << 20;
    // Open descriptors, inherited ones included.
    int openFiles = 256;
    // Tasks (processes and threads) allowed beyond those running on the machine now. The limit
    // counts every task of the user, and root is not bound by it; the call filter is the real
    // wall against new processes.
    int extraTasks = 256;

    // Both on for a game; a test turns one off to show that the other holds on its own.
    bool useLandlock = true;
    bool useSyscallFilter = true;
    // Use no Landlock version newer than this (0: all the kernel offers); shows what a game
    // gets on an older kernel.
    int landlockAbiLimit = 0;
};

struct ConfineReport {
    bool noNewPrivs = false;
    bool landlock = false;
    int landlockAbi = 0;          // the Landlock version used; 0 when the kernel has none
    bool landlockNetwork = false; // TCP bind and connect denied (Landlock 4 and later)
    bool landlockScopes = false;  // signals and abstract sockets scoped (Landlock 6 and later)
    bool seccomp = false;
    bool limits = false;
    // More than one thread was running: the ones other than the caller stay outside Landlock.
    bool otherThreads = false;
    // Descriptors closed because they were neither standard, the host socket nor kept.
    int closedDescriptors = 0;
    // What is missing, for one log line; empty when every layer is in place.
    QString missing;

    bool complete() const { return missing.isEmpty(); }
    // "landlock 7 (network, scopes), seccomp, no-new-privs, limits" style summary.
    QString summary() const;
};

// Applies the policy to the calling process. Never aborts: a layer the kernel lacks (or that
// fails) is left out and named in the report's `missing`.
ConfineReport confineProcess(const ConfinePolicy& policy);

// A further Landlock layer over a process confined already: from now on the calling thread and
// the threads it starts may read only beneath readOnly and write only beneath readWrite. Layers
// only narrow, so this is how a process confined before it knew its game (reading everything,
// writing nowhere) keeps to the game's folders once it does. False, with the reason, when the
// kernel has no Landlock or the layer could not be added.
bool narrowFileAccess(const QStringList& readOnly, const QStringList& readWrite, QString* error);

// What a Qt Quick runner must read on this machine: Qt's libraries, plugins and QML imports, the
// system libraries, fonts and their configuration and caches, the locale and time-zone data, and
// the process's own /proc entries. The caller adds the game folder and the skin's folders.
QStringList defaultReadOnlyPaths();

// The kernel's Landlock version (0 when Landlock is missing or disabled).
int landlockAbi();
// True when the kernel filters system calls with seccomp programs.
bool seccompAvailable();

} // namespace sandbox
