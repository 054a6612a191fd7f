// The settings screen of the main window: what it offers (the installed languages, the skins
// that fit the screen) and applying the person's choice at once.
#include "app/ini.h"
#include "app/resources.h"
#include "app/settings.h"
#include "mainwindow/frm_cogwell.h"
#include "mainwindow/logging.h"
#include "mainwindow/program_state.h"
#include "screens/settings_dialog.h"
#include "skin/colskin.h"
#include "skin/cskin.h"
#include "skin/picture.h"
#include "sound/sound_collection.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int kLanguageOwnName = 1705;

// Every string library in the program folder, by its name in its own language.
QList<LanguageOption> installedLanguages(const QString& programFolder)
{
    QList<LanguageOption> languages;
    const QFileInfoList files =
        QDir(programFolder)
            .entryInfoList({QStringLiteral("*.dll")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& file : files) {
        CResource library;
        try {
            library.SetLibraryFilePath(file.filePath());
        } catch (const std::exception& error) {
            qCInfo(lcMainWindow) << "not a string library:" << file.fileName() << error.what();
            continue;
        }
        if (library.IsOpen())
            languages.append({file.completeBaseName(), library.GetString(kLanguageOwnName)});
    }
    return languages;
}

QList<SkinOption> fittingSkins(const colSkin& skins)
{
    QList<SkinOption> options;
    for (const auto& skin : skins) {
        if (skin->CanBeUsed())
            options.append({skin->Name(), LoadPictureFile(skin->Folder() + "bg.jpg")});
    }
    return options;
}

} // namespace

void frmCogwell::openSettings()
{
    if (m_modes.inGame() || GameMode() == InstructionsMode || m_settings)
        return;
    const CResource& texts = m_state.Resources;
    const SettingsDialog::Texts labels{
        texts.GetString(1700), texts.GetString(1701), texts.GetString(1702), texts.GetString(1703),
        texts.GetString(1704), texts.GetString(1706), texts.GetString(1),    texts.GetString(2)};
    const SettingsChoice current{
        m_state.settings.Language, m_state.CurrentSkin ? m_state.CurrentSkin->Name() : QString(),
        m_state.Sounds->soundOn(), m_state.settings.WhiteBackground, isFullScreen()};
    m_settings = new SettingsDialog(
        labels, installedLanguages(m_state.programFolder),
        m_state.Skins ? fittingSkins(*m_state.Skins) : QList<SkinOption>(), current, this);
    m_settings->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_settings, &QDialog::accepted, this,
            [this, current] { applySettings(current, m_settings->choice()); });
    m_settings->open();
}

// Sound, the game background and full screen change in place; another language or skin needs the
// window built again, which whoever owns it does once this call has returned. Everything is saved
// in Settings.ini at once.
void frmCogwell::applySettings(const SettingsChoice& before, const SettingsChoice& after)
{
    if (after == before)
        return;
    SetSound(after.soundOn);
    m_state.settings.WhiteBackground = after.whiteBackground;
    PaintGameAreaBackground();
    SetGameMode(GameMode());
    if (after.fullScreen != isFullScreen())
        toggleFullScreen();
    const QString skin = after.skin.isEmpty() ? before.skin : after.skin;
    const QString language = after.language.isEmpty() ? before.language : after.language;
    WriteIni(QString::fromLatin1(kSettingsSection), QStringLiteral("Language"),
             m_state.settings.Path, language);
    SaveSettings(m_state.settings, after.soundOn, skin);
    if (language != before.language || skin != before.skin) {
        qCInfo(lcMainWindow) << "settings: language" << language << "skin" << skin;
        emit rebuildRequested(language, skin);
    }
}
