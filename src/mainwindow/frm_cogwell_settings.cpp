// The settings screen of the main window: opening it outside games and applying the person's
// choice at once.
#include "app/ini.h"
#include "app/settings.h"
#include "mainwindow/frm_cogwell.h"
#include "mainwindow/logging.h"
#include "mainwindow/program_state.h"
#include "screens/settings_dialog.h"
#include "skin/cskin.h"
#include "sound/sound_collection.h"

void frmCogwell::openSettings()
{
    if (m_modes.inGame() || GameMode() == InstructionsMode || m_settings)
        return;
    const SettingsChoice current{
        m_state.settings.Language, m_state.CurrentSkin ? m_state.CurrentSkin->Name() : QString(),
        m_state.Sounds->soundOn(), m_state.settings.WhiteBackground, isFullScreen()};
    m_settings = m_factory.settingsDialog(current, this);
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
