#pragma once

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

class MessagePresenter;
class MoviePlayer;

// One call from the host to a movie, built argument by argument:
//
//   CFlashCall call(presenter);
//   call.create("showSeries");
//   call.addArgument("12", "string");
//   const QString answer = call.callFunction(player);
//
// The request is <invoke name="showSeries"><arguments><string>12</string></arguments></invoke>.
class CFlashCall {
public:
    // presenter reports a call that fails.
    explicit CFlashCall(MessagePresenter& presenter);

    // Starts a new request for the movie function funcName, without arguments.
    void create(const QString& funcName);

    // Appends an argument: an element named argType ("string", "number") holding value.
    void addArgument(const QString& value, const QString& argType);

    // The request as it stands.
    QString xml() const;

    // Hands the request to the movie and returns its answer unchanged. When the call fails
    // (no movie, no such function, the function throws, an argument type that is not an XML
    // name) shows "Error: " + the reason + CR LF + the request with an OK button and returns
    // empty text.
    QString callFunction(MoviePlayer& ShockwaveFlash1);

private:
    MessagePresenter& m_presenter;
    QString m_funcName;
    std::vector<std::pair<QString, QString>> m_arguments; // type, value
    QString m_error;
};

// The host's message to a game movie: the movie function "Message" with cmd, info1 and info2
// as text. Returns the answer unchanged; a call that cannot be made gives empty text.
QString MessageToFlash(MoviePlayer& ShockwaveFlash1, const QString& cmd, const QString& info1,
                       const QString& info2);

// A message for a game movie, with the answer as the host reads it: the arguments as text
// (MessageArgumentText), the answer with its "<number>" tags removed (StripNumberTags), empty
// text when the call cannot be made.
QString SendFlashGameMessage(MoviePlayer& ShockwaveFlash1, const QString& cmd,
                             const QVariant& info1, const QVariant& info2);
