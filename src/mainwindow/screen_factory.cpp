#include "mainwindow/screen_factory.h"

#include "app/resources.h"
#include "app/settings.h"
#include "hosting/game_lifecycle.h"
#include "mainwindow/logging.h"
#include "mainwindow/program_state.h"
#include "platform/help_viewer.h"
#include "screens/awards.h"
#include "screens/game_instructions.h"
#include "screens/game_play_summary.h"
#include "screens/game_scores.h"
#include "screens/level_selector.h"
#include "screens/player_list.h"
#include "screens/progress_chart.h"
#include "screens/result_picker.h"
#include "screens/score_dialog.h"
#include "screens/settings_dialog.h"
#include "screens/skinned_presenter.h"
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

template <typename Widget> Widget* hidden(Widget* widget)
{
    widget->hide();
    return widget;
}

} // namespace

WindowScreens::WindowScreens() = default;
WindowScreens::WindowScreens(WindowScreens&&) noexcept = default;
WindowScreens& WindowScreens::operator=(WindowScreens&&) noexcept = default;
WindowScreens::~WindowScreens() = default;

ScreenFactory::ScreenFactory(ProgramState& state, const Backdrop& backdrop, GameWindow& window)
    : m_state(state), m_backdrop(backdrop), m_window(window)
{}

WindowScreens ScreenFactory::build(QWidget* stage, QWidget* gameArea) const
{
    ProgramState& s = m_state;
    CSkin& skin = *s.CurrentSkin;
    WindowScreens screens;
    screens.playerList = hidden(new ctlPlayerlist(*s.Players, s.selection, s.presenter, *s.Sounds,
                                                  s.Resources, skin, m_backdrop, gameArea));
    screens.gameScores = hidden(new ctlGameScores(s.selection, *s.Players, s.Resources, skin,
                                                  m_backdrop, s.programFolder, gameArea));
    screens.levelSelector = hidden(new ctlLevelSelector(skin, m_backdrop, stage));
    screens.awards = hidden(new ctlAwards(skin, m_backdrop, stage));
    screens.resultPicker =
        hidden(new ctlResultPicker(*s.Categories, *s.Games, s.Resources, skin, m_backdrop, stage));

    screens.progress = hidden(new ctlProgress(s.selection, *s.Games, s.Resources, skin, m_backdrop,
                                              s.presenter, s.clock, s.programFolder,
                                              s.settings.Language, gameArea, s.watchdog.get()));
    QObject::connect(screens.resultPicker, &ctlResultPicker::ResultChosen, screens.progress,
                     &ctlProgress::showResults);

    screens.summary = hidden(new ctlGamePlaySummary(s.Resources, gameArea));
    screens.instructions =
        hidden(new ctlGameInstructions(s.programFolder, &skin, stage, s.watchdog.get()));
    screens.instructions->SetLanguage(s.settings.Language);
    screens.scoreDialogs = std::make_unique<ScoreDialogs>(skin, *s.Sounds, s.Resources, &s.screen);

    if (s.Framework) {
        s.Framework->setWindow(&m_window);
        screens.game = std::make_unique<GameLifecycle>(
            LifecycleContext{s.programFolder, &skin, s.watchdog.get(), s.settings, s.Resources,
                             s.presenter, *s.Sounds, s.selection, s.clock, *s.rules},
            m_window, *s.Framework,
            GameScreens{screens.summary, screens.instructions, screens.scoreDialogs.get()});
    }
    return screens;
}

std::unique_ptr<MessagePresenter> ScreenFactory::skinnedPresenter(CSkin& skin,
                                                                  QWidget* mainWindow) const
{
    auto skinned = std::make_unique<SkinnedPresenter>(skin, *m_state.Sounds, m_state.Resources);
    skinned->setMainWindow(mainWindow);
    return skinned;
}

std::unique_ptr<HelpViewer> ScreenFactory::helpViewer(QWidget* parent) const
{
    return std::make_unique<HelpViewer>(m_state.programFolder + QStringLiteral("Help.chm"), parent,
                                        &m_state.Resources, m_state.settings.Language);
}

SettingsDialog* ScreenFactory::settingsDialog(const SettingsChoice& current, QWidget* parent) const
{
    const CResource& texts = m_state.Resources;
    const SettingsDialog::Texts labels{
        texts.GetString(1700), texts.GetString(1701), texts.GetString(1702), texts.GetString(1703),
        texts.GetString(1704), texts.GetString(1706), texts.GetString(1),    texts.GetString(2)};
    auto* dialog = new SettingsDialog(
        labels, installedLanguages(m_state.programFolder),
        m_state.Skins ? fittingSkins(*m_state.Skins) : QList<SkinOption>(), current, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return dialog;
}
