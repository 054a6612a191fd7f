#pragma once

#include <QString>
#include <QVariant>

// The text a game movie and the host exchange over the movie's call channel: the host's
// "Message" request to a game, the game's own calls to the host, and the host's replies.
//
// A game's call is answered from inside the player's FlashCall signal:
//
//   const FlashRequest request = DecodeFlashRequest(xml);
//   if (request.isGameOver()) {
//       score = GameOverPoints(request.info1);   // -1: ask the game for "score" later
//       player.SetReturnValue(GameOverReply());
//       // end the game once the movie's call has returned (a one-shot timer)
//   } else {
//       player.SetReturnValue(EncodeFlashReply(reply to (request.command, info1, info2)));
//   }

// A game's call: the function name and the text of its first two <string> arguments. Arguments
// of other types are not counted; missing ones are empty text. A request that is not well-formed
// XML, or whose root is not "invoke", reads as wellFormed false with every field empty, so
// that it is answered like any unknown command.
struct FlashRequest {
    QString command;
    QString info1;
    QString info2;
    bool wellFormed = false;

    // The game has finished: the command is "gameover" in any letter case.
    bool isGameOver() const;
};

FlashRequest DecodeFlashRequest(const QString& request);

// The points a game sends with "gameover": the text as a number, rounded to the nearest whole
// number with halves to the even neighbour ("12.5" -> 12, "13.5" -> 14). Text that is not a
// number, or a number beyond 32 bits, gives -1: no points, so the host asks the game for
// "score".
int GameOverPoints(const QString& info1);

// The reply to a game's call: the text in a "string" element, escaped so that the movie reads
// exactly that text back (an empty reply gives "<string></string>"); only characters that XML
// cannot hold read back as U+FFFD (InvokeXml::Representable).
QString EncodeFlashReply(const QString& reply);

// The fixed reply to "gameover": "<string>0</string>".
QString GameOverReply();

// The host's message to a game: a call of the movie function "Message" with the three texts
// as "string" arguments, in this order.
QString MessageRequest(const QString& cmd, const QString& info1, const QString& info2);

// A message argument as the game receives it: a number as its decimal text, empty as empty
// text, text as it is.
QString MessageArgumentText(const QVariant& info);

// A game's answer to the host's message with every "<number>" and "</number>" removed,
// found without regard to letter case; other markup stays ("<string>150</string>" keeps its
// tags, so the caller reads no number from it).
QString StripNumberTags(const QString& reply);
