#pragma once

#include <QPointer>
#include <QQuickWidget>
#include <QString>
#include <memory>

class ExternalInterface;
class MovieGuard;
class MovieWatchdog;

// Plays a movie: a QML file shown in this widget, filling it. A movie named "X.swf" plays from
// "X.qml" in the same folder; the letter case of the folders and of the file name does not
// matter. The movie and the host call each other through the movie's object ExternalInterface
// (external_interface.h), as invoke XML (invoke_xml.h):
//
//   host to movie   CallFunction(request) runs the function the movie registered under the
//                   request's name and returns its value as XML ("<number>150</number>",
//                   "<undefined/>" when it returns nothing).
//   movie to host   ExternalInterface.call(name, ...) raises FlashCall(request) at once; a
//                   slot answers with SetReturnValue(reply) before it returns, and the movie's
//                   call returns the reply's value (undefined when no reply was given).
//
// Nothing a movie does stops the host: a movie file that is missing or has errors plays
// nothing, and a call that cannot be made (no movie, no such function, the function throws, a
// request that does not read) returns empty text. The reasons are logged under trellis.movie.
//
// A movie whose script keeps the program busy past the watchdog's bound (movie_watchdog.h: an
// endless loop in a function the host calls, in an input handler, in a timer) is interrupted:
// the call returns empty text, the movie is stopped and unloaded once every call has returned,
// and scriptRunaway() follows. The next movie plays normally. A player made without a watchdog
// is not watched.
//
// What a movie may reach is bounded (movie_guard.h): files of its own folder (the folder of its
// QML file) and Qt's own modules, no network, no native code, nothing opened outside the
// program. A movie whose folder holds a qmldir naming a plugin does not play.
//
// Pictures: the engine (engine()) takes image providers, see image_provider.h. At unload the
// engine lets go of the movie's components and of the pictures it held.
class MoviePlayer : public QQuickWidget {
    Q_OBJECT
public:
    explicit MoviePlayer(QWidget* parent = nullptr, MovieWatchdog* watchdog = nullptr);
    ~MoviePlayer() override;

    // The movie as last set ("." or empty for none).
    QString Movie() const { return m_movie; }
    // Replaces the movie; "." or empty text unloads it. The functions the old movie registered
    // are forgotten. Set from inside a call (a FlashCall slot, a function the host called), the
    // change takes effect once every call has returned.
    void setMovie(const QString& path);

    // Stops the movie before it is unloaded: it takes no more pointer or key input and its
    // calls reach the host no more (they return undefined). The host may still call it.
    void Stop();

    // Host to movie. Returns the movie's answer, or empty text when the call cannot be made;
    // error, when given, then receives the reason (and is cleared on success).
    QString CallFunction(const QString& request, QString* error = nullptr);

    // A movie is loaded and has registered a function under name (names count letter case).
    bool HasFunction(const QString& name) const;

    // The answer to the movie's call being raised by FlashCall (the innermost one when calls
    // nest). Ignored outside FlashCall.
    void SetReturnValue(const QString& reply);

    // A movie is set and loaded without errors (also after Stop, until it is replaced).
    bool isLoaded() const;

    // The error a call gets when the movie's script ran past the watchdog's bound.
    static QString runawayError();

    // What the movie's engine may reach.
    MovieGuard& guard() const { return *m_guard; }

    // The QML file that plays the movie path: "X.swf" (any letter case) becomes "X.qml", then
    // the path is resolved without regard to letter case. Empty for "." or empty text.
    static QString MovieFile(const QString& path);

signals:
    // A movie's call to the host as invoke XML, e.g.
    // <invoke
    // name="getsetting"><arguments><string>a</string><string>b</string></arguments></invoke>
    void FlashCall(const QString& request);
    // The movie's script ran past the watchdog's bound and was interrupted; the movie has been
    // unloaded (isLoaded() is false, Movie() is ".").
    void scriptRunaway();

protected:
    bool event(QEvent* event) override;

private:
    void load();
    void loadWhenIdle();
    // The watchdog interrupted this engine's script: stop the movie, unload it when idle.
    void handleRunaway();

    ExternalInterface* m_interface = nullptr;
    QString m_movie;
    QString m_loadError;
    bool m_changePending = false;
    QQmlEngine* m_engine = nullptr; // engine(), once made
    std::unique_ptr<MovieGuard> m_guard;
    QPointer<MovieWatchdog> m_watchdog;
    quint64 m_watchId = 0;
    bool m_runaway = false; // stopped after a runaway, not yet unloaded
};
