#pragma once

#include <QRect>

// What the main window asks of the game that runs inside it: start, pause, instructions,
// abandon, unload, keys and placement. The game-hosting layer implements it; without one the
// window has no game to run and these commands do nothing.
class GameHost {
public:
    virtual ~GameHost() = default;

    // "play game" on a ready screen: loads CurrentGame and starts it at the chosen level.
    virtual void StartGame(int level) = 0;
    // "abandon", and "back" while a game runs.
    virtual void AbandonGame() = 0;
    // "instructions" on a ready screen, while playing or paused.
    virtual void Instructions() = 0;
    // "pause"/"continue" switch; onlyPause pauses a running game and never resumes one.
    virtual void TogglePause(bool onlyPause) = 0;
    // Removes a loaded game (the window is closing).
    virtual void UnloadGame() = 0;
    // Every key the window sees goes to the game as "keypress".
    virtual void KeyPress(int key) = 0;
    // The game's place inside the game area changed.
    virtual void PlaceGame(const QRect& rect) = 0;
    // The skin changed ("changeskin").
    virtual void ChangeSkin() = 0;
    // A ready screen opened: a game may be played soon (the host may prepare for it).
    virtual void PrepareGame() {}
};
