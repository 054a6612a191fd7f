#pragma once

#include <QString>
#include <QVariant>
#include <optional>

class QKeyEvent;

// What a key pressed on the window means to a game: "keypress" with the character code of the
// key (a letter as typed, with Shift or AltGr; Enter 13, Backspace 8, Tab 9, Escape 27), or
// "keydown" with the name of a key that types nothing ("Left", "Home", "PageUp", "Delete",
// "F1", ...).
struct GameKey {
    QString command;
    QVariant info; // keypress: the code, an int; keydown: the name
};

// The game's view of a key press; nothing for a key a game is not told of (a modifier alone, a
// dead key, a control combination that types no character).
std::optional<GameKey> gameKeyOf(const QKeyEvent& event);
