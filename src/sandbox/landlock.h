#pragma once

#include <QString>
#include <QStringList>

namespace sandbox {

struct LandlockResult {
    bool applied = false;
    int abi = 0;
    bool network = false;
    bool scopes = false;
    QString error; // why nothing was applied, when applied is false
};

// The kernel's Landlock version through the raw system call; 0 when missing or disabled.
int queryLandlockAbi();

// Restricts the calling thread (and the threads and processes it starts later) to reading beneath
// readOnly and reading and writing beneath readWrite, with no TCP bind or connect and, from
// version 6, no signals or abstract unix sockets across the domain's border. Paths that do not
// exist are skipped. abiLimit > 0 uses no newer version than that. Needs no-new-privileges set
// first (or CAP_SYS_ADMIN).
LandlockResult applyLandlock(const QStringList& readOnly, const QStringList& readWrite,
                             int abiLimit = 0);

} // namespace sandbox
