#include "app/settings.h"

#include "app/ini.h"

namespace {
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
    const int memory =
        ReadIni(QStringLiteral("Games"), QStringLiteral("RunnerMemoryMB"), QString(), settings.Path)
            .trimmed()
            .toInt(&ok);
    settings.RunnerMemoryMB = ok && memory >= 256 && memory <= 65536 ? memory : 1024;
}

void SaveSettings(const AppSettings& settings, bool soundSwitchOn, const QString& skinName)
{
    WriteIni(kSection, QStringLiteral("SoundOn"), settings.Path, IniBoolText(soundSwitchOn));
    WriteIni(kSection, QStringLiteral("WhiteBackground"), settings.Path,
             IniBoolText(settings.WhiteBackground));
    WriteIni(kSection, QStringLiteral("Skin"), settings.Path, skinName);
}

int SplashResourceId(const AppSettings& settings)
{
    return ReadIni(kSection, QStringLiteral("Splash"), QStringLiteral("0"), settings.Path).toInt();
}

QString GettingStartedTopic(const AppSettings& settings)
{
    return ReadIni(kSection, QStringLiteral("GettingStarted"),
                   QStringLiteral("Getting Started.htm"), settings.Path);
}

bool DebugListWanted(const AppSettings& settings)
{
    return ReadIni(QStringLiteral("settings"), QStringLiteral("debug"), QString(), settings.Path)
               .trimmed()
               .toDouble() == 1.0;
}
