#pragma once

#include <QSize>
#include <QString>

// The program-wide settings of Settings.ini in the program folder, section "Settings".
// Keys: Language (default "0"), SoundOn ("1"), WhiteBackground ("0"), Online ("0"),
// Skin (empty), Splash ("0"), GettingStarted ("Getting Started.htm"), debug (read only); and in
// section "Games", RunnerMemoryMB (read only): the address space in MiB a game's runner process
// may use (1024 when missing or not a number from 256 to 65536). The window's place: WindowSize
// ("<width>x<height>", its size when neither maximised nor full screen), Maximised and FullScreen
// ("0"/"1"); read only when missing.
struct AppSettings {
    QString Path; // program folder + "Settings.ini"
    QString Language;
    bool SoundOn = true;
    bool WhiteBackground = false;
    bool Online = false;
    int RunnerMemoryMB = 1024;
    QSize WindowSize; // invalid: the layout's own size
    bool Maximised = false;
    bool FullScreen = false;
};

inline constexpr char kSettingsSection[] = "Settings";

// Fills Language, SoundOn, WhiteBackground, Online and RunnerMemoryMB from settings.Path (writing
// the defaults back for missing keys).
void ReadSettings(AppSettings& settings);

// Writes SoundOn (the current sound switch), WhiteBackground, Skin and the window's place.
void SaveSettings(const AppSettings& settings, bool soundSwitchOn, const QString& skinName);

// "1200x800" and back; a size that is not two whole numbers from 1 to 100000 reads as invalid.
QString WindowSizeText(QSize size);
QSize WindowSizeFromText(const QString& text);

// Single keys read at other moments of the program's life.
int SplashResourceId(const AppSettings& settings);
QString GettingStartedTopic(const AppSettings& settings);
bool DebugListWanted(const AppSettings& settings);
