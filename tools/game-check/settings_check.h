#pragma once

class CheckReport;
struct GameFacts;

// The game's GameSettings.ini: component, name, category (one of the program folder's
// Categories/<name>.ini, letter case counting), levels, the general and per-level time limits,
// order, the Reward list of a Fun game, and a [<code>] Name= for every language library of the
// program folder. Returns false when the file is missing (nothing else can be checked).
bool CheckSettings(const GameFacts& game, CheckReport& report);

// The files the program loads for the game: the component's file (X.qml of a movie,
// <component>.so of a plugin), the instructions movie Instructions/<ID>.qml, and every sound
// in sounds/ as 16-bit mono PCM WAV at 11025 samples per second (the format the program asks
// its sound output for). Whether the movies and the plugin load is checked by the session.
void CheckFiles(const GameFacts& game, CheckReport& report);
