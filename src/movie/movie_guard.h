#pragma once

#include <QString>

class QQmlEngine;
class MovieUrlInterceptor;

// What a movie's engine may reach. Movies are other people's code; while a guard is installed on
// an engine:
//
//   URLs      Every URL the engine loads or resolves passes the guard: qrc:, image: (the host's
//             picture providers) and file: URLs beneath the movie's own folder or beneath Qt's
//             own QML modules are let through; any other URL is replaced by a local file that
//             cannot exist, so that the engine fails it at once and never goes to the network
//             for it. A symbolic link counts by where it leads.
//   network   The engine's network access manager answers every request with an error: no
//             remote QML, pictures, fonts or XMLHttpRequest (file: requests included).
//   native    A qmldir beneath the movie's folder that names a plugin is refused, and so is a
//             movie whose folder holds one; the engine imports from Qt's own module folders
//             only, and not those Qt modules that reach the network or write files by
//             themselves (multimedia, web, local storage, settings, folder listing).
//   opening   Qt.openUrlExternally opens nothing: while any guard exists, the schemes it can be
//             given are handled by the guard, which logs the URL and drops it.
//
// Every refusal is logged under trellis.movie (the first ones of each movie; a movie that keeps
// trying does not flood the log). What the guard cannot stop in this process:
// ItemGrabResult.saveToFile writes a picture through QImage::save to any path the program may
// write; only the confinement of the process that runs the movie bounds it.
class MovieGuard {
public:
    explicit MovieGuard(QQmlEngine& engine);
    ~MovieGuard();
    MovieGuard(const MovieGuard&) = delete;
    MovieGuard& operator=(const MovieGuard&) = delete;

    // The folder of the movie about to load (its QML file's folder); empty lets no file of a
    // movie through. Returns false, with the reason logged, when the folder holds a qmldir that
    // names a plugin: such a movie is not to be loaded.
    bool setFolder(const QString& folder);

    // Refusals since the folder was last set.
    int refusals() const;

private:
    MovieUrlInterceptor* m_interceptor; // owned by the engine (its child)
};
