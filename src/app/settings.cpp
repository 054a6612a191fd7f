/*
 * Maps the fields of AppSettings to keys of the ini file at settings.Path through ReadIni and
 * WriteIni, converts the window size to and from text, and reads a few single keys on demand.
 * ReadSettings expects Path to be set first; every call names the file by Path, and nothing is
 * cached here.
 */
#include "app/settings.h"

#include "app/ini.h"

#include <QStringList>

namespace {
// Built once and shared by every read and write in this file.
const QString kSection = QString::fromLatin1(kSettingsSection);
}

void ReadSettings(AppSettings& settings)
{
    settings.Language =
        ReadIni(kSection, QStringLiteral("Language"), QStringLiteral("0"), settings.Path);
    settings.SoundOn =
        IniBool(ReadIni(kSection, QStringLiteral("SoundOn"), QStringLiteral("1"), settings.Path));
    settings.WhiteBackground = IniBool(
        ReadIni(kSection, QStringLiteral("WhiteBackground"), QStringLiteral("0"), settings.Path));
    settings.Online =
        IniBool(ReadIni(kSection, QStringLiteral("Online"), QStringLiteral("0"), settings.Path));
    // Read only: an empty default writes nothing back.
    bool ok = false;
    // "2048" gives 2048; "128", "abc" or a missing key gives 1024.
    const int memory =
        ReadIni(QStringLiteral("Games"), QStringLiteral("RunnerMemoryMB"), QString(), settings.Path)
            .trimmed()
            .toInt(&ok);
    settings.RunnerMemoryMB = ok && memory >= 256 && memory <= 65536 ? memory : 1024;
    // An empty or malformed value yields an invalid QSize.
    settings.WindowSize = WindowSizeFromText(
        ReadIni(kSection, QStringLiteral("WindowSize"), QString(), settings.Path));
    settings.Maximised =
        IniBool(ReadIni(kSection, QStringLiteral("Maximised"), QString(), settings.Path));
    settings.FullScreen =
        IniBool(ReadIni(kSection, QStringLiteral("FullScreen"), QString(), settings.Path));
}

// Language, Online and RunnerMemoryMB are never written here; Skin is written, but ReadSettings
// does not read it back.
void SaveSettings(const AppSettings& settings, bool soundSwitchOn, const QString& skinName)
{
    WriteIni(kSection, QStringLiteral("SoundOn"), settings.Path, IniBoolText(soundSwitchOn));
    WriteIni(kSection, QStringLiteral("WhiteBackground"), settings.Path,
             IniBoolText(settings.WhiteBackground));
    WriteIni(kSection, QStringLiteral("Skin"), settings.Path, skinName);
    // An invalid size is skipped, so a size stored earlier stays in the file.
    if (settings.WindowSize.isValid())
        WriteIni(kSection, QStringLiteral("WindowSize"), settings.Path,
                 WindowSizeText(settings.WindowSize));
    WriteIni(kSection, QStringLiteral("Maximised"), settings.Path, IniBoolText(settings.Maximised));
    WriteIni(kSection, QStringLiteral("FullScreen"), settings.Path,
             IniBoolText(settings.FullScreen));
}

QString WindowSizeText(QSize size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

QSize WindowSizeFromText(const QString& text)
{
    // Splits on lowercase x only: "1200x800" gives two parts, while "1200X800" or "1x2x3" reads as
    // invalid.
    const QStringList parts = text.trimmed().split(QLatin1Char('x'));
    if (parts.size() != 2)
        return {};
    bool widthOk = false;
    bool heightOk = false;
    const int width = parts[0].trimmed().toInt(&widthOk);
    const int height = parts[1].trimmed().toInt(&heightOk);
    constexpr int kLargest = 100000;
    if (!widthOk || !heightOk || width < 1 || height < 1 || width > kLargest || height > kLargest)
        return {};
    return {width, height};
}

int SplashResourceId(const AppSettings& settings)
{
    // A non-numeric value gives 0, the same as the default.
    return ReadIni(kSection, QStringLiteral("Splash"), QStringLiteral("0"), settings.Path).toInt();
}

QString GettingStartedTopic(const AppSettings& settings)
{
    return ReadIni(kSection, QStringLiteral("GettingStarted"),
                   QStringLiteral("Getting Started.htm"), settings.Path);
}

bool DebugListWanted(const AppSettings& settings)
{
    // "1", " 1 " and "1.0" all count as on; anything else, or a missing key, does not.
    return ReadIni(QStringLiteral("settings"), QStringLiteral("debug"), QString(), settings.Path)
               .trimmed()
               .toDouble() == 1.0;
}
