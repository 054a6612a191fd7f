#pragma once

#include <QHash>
#include <QJSValue>
#include <QList>
#include <QObject>
#include <QString>

class QJSEngine;

// The call channel between a movie and the host, as the movie sees it: the object
// "ExternalInterface" with
//   addCallback(name, fn)  the host may call fn by name (a later registration replaces an
//                          earlier one; names count letter case);
//   call(name, ...)        calls the host with any number of arguments and returns its answer
//                          (undefined when the host gives none).
// MoviePlayer owns one per engine and exposes scriptObject() to its movies.
class ExternalInterface : public QObject {
    Q_OBJECT
public:
    explicit ExternalInterface(QJSEngine& engine, QObject* parent = nullptr);

    // The script object movies use; set it as the context property "ExternalInterface".
    QJSValue scriptObject() const { return m_scriptObject; }

    // Host to movie: runs the function registered under the request's name with its arguments
    // and returns the function's value as XML. On failure (a request that does not read, no
    // function of that name, the function throws) returns empty text and sets error.
    QString callFunction(const QString& request, QString& error);

    // The movie registered a function under name.
    bool hasFunction(const QString& name) const { return m_callbacks.value(name).isCallable(); }

    // Movie to host: the answer to the call being made (the innermost one when calls nest).
    // Outside a call it is ignored.
    void setReturnValue(const QString& reply);

    // Forgets every registered function (the movie is being replaced).
    void clear();

    // While closed, a movie's calls reach the host no more and give undefined.
    void setClosed(bool closed) { m_closed = closed; }

    // Calls in progress in either direction; the movie must not be destroyed while this is not 0.
    int depth() const { return m_depth; }

    // Called from the script object only.
    Q_INVOKABLE void addCallback(const QString& name, const QJSValue& function);
    Q_INVOKABLE QJSValue callHost(const QString& name, const QJSValue& arguments);

signals:
    // A movie's call, as invoke XML. Answer it with setReturnValue before returning.
    void outgoingCall(const QString& request);
    // The outermost call has returned.
    void idle();

private:
    struct Reply {
        QString xml;
        bool given = false;
    };

    void leave();

    QJSEngine& m_engine;
    QJSValue m_scriptObject;
    QJSValue m_invoke; // runs a callback and reports whether it threw
    QHash<QString, QJSValue> m_callbacks;
    QList<Reply> m_replies;
    int m_depth = 0;
    bool m_closed = false;
};
