#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

// Makes sure that only one copy of the program runs for a user.
//
// The first copy takes a lock file; once its main window is up it listens on a local socket.
// A later copy fails to take the lock and asks the first, over the socket, to come to the
// front; then it ends. Both names come from the program title, compared without regard to
// letter case, and live in a folder of the user's own (the runtime folder, or a folder of the
// user's id in the temporary folder), so two users never meet.
//
// A lock left behind by a copy that was killed is taken over (its owner no longer runs), and
// so is the socket file such a copy leaves.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(const QString& title, QObject* parent = nullptr);
    // The same with the folder that holds the lock file and the socket (tests use their own).
    SingleInstance(const QString& title, const QString& folder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this is the only copy: it now holds the lock until it is destroyed. Calling it
    // again once it holds the lock returns true.
    bool tryBecomePrimary();

    // The copy holding the lock answers other copies from now on (call it once the main window
    // is shown). Does nothing in a copy that does not hold the lock.
    void startListening();

    // A later copy: asks the first copy to come to the front, trying again until it answers or
    // timeoutMs have passed (while the first copy is still starting it does not listen yet).
    // True when it answered. Lets the event loop run while it waits.
    bool ActivatePrevInstance(int timeoutMs);

    bool isPrimary() const { return m_primary; }
    bool isListening() const;
    QString lockFilePath() const;
    QString socketPath() const;

    // Why this copy can neither hold the lock nor tell another copy to come to the front (no
    // folder, a lock file that cannot be made); empty when the lock works.
    const QString& problem() const { return m_problem; }

    // The user's own folder for the lock and the socket: $XDG_RUNTIME_DIR when it is set and
    // exists, otherwise <temp>/trellis-<user id>, created readable by the user only. A name there
    // taken by something that is not a private folder of this user (another user's folder, a
    // file, a link) is passed over for <temp>/trellis-<user id>-1, -2 and so on; empty when no
    // name would do, why then telling what was found.
    static QString defaultFolder(QString* why = nullptr);

    // The file name stem for a title: letters and digits of the case-folded title (at most 24)
    // and a hash of the whole case-folded title, so any title, the empty one too, gives a
    // valid and distinct name.
    static QString nameForTitle(const QString& title);

signals:
    // Another copy asked this one to come to the front.
    void activationRequested();

private:
    void answer(QLocalSocket* socket);

    QString m_folder;
    QString m_name;
    QString m_problem;
    bool m_primary = false;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};
