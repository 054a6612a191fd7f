// The main window's screen modes and the commands of its buttons.
#include "app/message_presenter.h"
#include "app/program_texts.h"
#include "app/settings.h"
#include "data/game_played.h"
#include "data/player_game.h"
#include "hosting/game_host.h"
#include "mainwindow/frm_cogwell.h"
#include "mainwindow/game_panel.h"
#include "mainwindow/logging.h"
#include "mainwindow/program_state.h"
#include "screens/awards.h"
#include "screens/game_instructions.h"
#include "screens/game_play_summary.h"
#include "screens/game_scores.h"
#include "screens/level_selector.h"
#include "screens/player_list.h"
#include "screens/progress_chart.h"
#include "screens/result_picker.h"
#include "skin/anim_button.h"
#include "skin/controls/trans_label.h"
#include "skin/cskin.h"

#include <QScopeGuard>

namespace {

const QString kMainMenuGroup = QStringLiteral("MainMenu");
const QString kCategoriesGroup = QStringLiteral("Categories");
const QString kCommonGroup = QStringLiteral("CommonOptions");

bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

void frmCogwell::SetGameMode(ScreenMode mode)
{
    m_modes.enter(mode);
    ShowDebug(QStringLiteral("Mode: ") + QString::number(ModeNumber(mode)));
    qCDebug(lcMainWindow) << "mode" << ModeNumber(mode);
    UpdateBackButton();
    nameScreen(mode);

    const colPlayer::Ptr player = m_state.selection.CurrentPlayer();
    switch (mode) {
    case MainMenu:
        ShowBackground(0);
        ShowPanel(Panel::None);
        for (const char* id : {"Practice", "Daily", "Progress"})
            enableButton(QString::fromLatin1(id), player != nullptr);
        setGroupVisible(kMainMenuGroup, true);
        setGroupVisible(kCategoriesGroup, false);
        m_screens.levelSelector->hide();
        m_lblLevel->hide();
        HideGameButtons();
        m_panel->ShowMenuButtons(false);
        m_screens.awards->hide();
        break;
    case PlayerList:
        setGroupVisible(kMainMenuGroup, false);
        setGroupVisible(kCategoriesGroup, false);
        setGroupVisible(kCommonGroup, true);
        if (AnimButton* soundOff = m_SkinButtons->Button(QStringLiteral("SoundOff")))
            soundOff->setVisible(!m_state.Sounds->soundOn());
        HideGameButtons();
        m_screens.awards->hide(); // it belongs to a game's screens, never to the player list
        m_screens.playerList->ListPlayers();
        ShowPanel(Panel::PlayerList);
        m_panel->ShowMenuButtons(false);
        break;
    case Progress:
        setGroupVisible(kMainMenuGroup, false);
        setGroupVisible(kCategoriesGroup, false);
        HideGameButtons();
        m_screens.awards->hide(); // the result picker takes its place
        ShowPanel(Panel::ProgressChart);
        m_screens.resultPicker->setCatButton(0);
        m_panel->ShowMenuButtons(false);
        break;
    case PracticeList:
    case RewardList:
    case DailyList:
        showGameList(mode);
        break;
    case PracticeReady:
    case RewardReady:
    case DailyReady:
        showReady(mode);
        break;
    case PracticePlaying:
    case RewardPlaying:
    case DailyPlaying:
        ShowPanel(Panel::Game);
        ShowGameAwards(m_state.selection.CurrentGame());
        MakePanel();
        break;
    case InstructionsMode:
        ShowPanel(Panel::Instructions);
        MakePanel();
        break;
    default:
        break;
    }
    UpdateWorkoutButton();
}

// The games of a category on the menu background: practice games with ticks for those played
// today, reward games with their locks, daily-test games of the current workout.
void frmCogwell::showGameList(ScreenMode mode)
{
    const colPlayer::Ptr player = m_state.selection.CurrentPlayer();
    ShowBackground(0);
    setGroupVisible(kMainMenuGroup, false);
    setGroupVisible(kCategoriesGroup, false);
    m_screens.levelSelector->hide();
    m_lblLevel->hide();
    m_screens.awards->hide();
    QString category = QStringLiteral("Core");
    if (mode == DailyList) {
        m_state.selection.setCurrentWorkout(player ? WorkoutRules::CurrentWorkout(*player)
                                                   : colWorkout::Ptr());
    } else {
        if (player)
            player->GamesPlayed(1, true);
        category = mode == PracticeList ? QStringLiteral("Workout") : QStringLiteral("Fun");
    }
    ShowCategory(m_state.Categories->CategoryByName(category));
    m_panel->ShowMenuButtons(false);
}

// A game's ready screen: its best scores at the level offered, the level lamps and the
// player's awards. Practice and reward games offer every level the player may choose; the
// daily test plays at the player's own level, which cannot be chosen.
void frmCogwell::showReady(ScreenMode mode)
{
    const colGame::Ptr game = m_state.selection.CurrentGame();
    const colPlayer::Ptr player = m_state.selection.CurrentPlayer();
    if (!game || !player)
        return;
    // A game runner comes up while the player reads the ready screen: "Play" is at once.
    if (m_host)
        m_host->PrepareGame();
    if (mode == DailyReady) {
        const colPlayerGame::Ptr progress = m_state.rules->DailyProgress(*player, *game);
        m_Level = progress ? progress->Level() : 1;
        if (m_Level == 0)
            m_Level = 1;
        m_screens.gameScores->ShowBestTimes(m_Level);
        m_screens.levelSelector->SetLevel(m_Level);
        m_lblLevel->setCaption(text(4007));
        m_screens.levelSelector->SetLevelWord(text(4007));
        m_screens.levelSelector->SetMaxLevel(game->Levels());
        m_screens.levelSelector->setEnabled(false);
    } else {
        if (m_Level == 0)
            m_Level = 1;
        m_lblLevel->setCaption(text(2004));
        m_screens.levelSelector->SetLevelWord(text(2004));
        int levels = game->Levels();
        const colPlayerGame::Ptr progress = player->GameData().Item(game->Key);
        if (progress && progress->MaxLevel > 0)
            levels = std::min(progress->MaxLevel, game->Levels());
        m_screens.levelSelector->SetMaxLevel(levels);
        m_screens.levelSelector->setEnabled(true);
        if (levels < m_Level)
            m_Level = levels;
        m_screens.levelSelector->SetLevel(m_Level);
        m_screens.gameScores->ShowBestTimes(m_Level);
    }
    HideGameButtons();
    ShowPanel(Panel::Ready);
    setGroupVisible(kMainMenuGroup, false);
    setGroupVisible(kCategoriesGroup, false);
    ShowGameAwards(game);
    MakePanel();
}

void frmCogwell::DoCommand(int index, const QString& id)
{
    if (m_InDispatch)
        return;
    m_InDispatch = true;
    // Whatever the command does, the dispatcher is free again afterwards.
    const auto release = qScopeGuard([this] { m_InDispatch = false; });
    try {
        runCommand(index, id);
    } catch (const std::exception& error) {
        m_state.presenter.ShowError(
            FillIn(m_state.presenter.Text(ProgramText::CommandFailed), u"<command>", id),
            ErrorDescription(error), this);
    }
}

void frmCogwell::runCommand(int /*index*/, const QString& id)
{
    carryOut(m_modes.command(id, m_state.selection.CurrentPlayer() != nullptr), id);
}

void frmCogwell::carryOut(const ScreenModes::Effect& effect, const QString& id)
{
    using Action = ScreenModes::Action;
    switch (effect.action) {
    case Action::None:
        break;
    case Action::GoTo:
        SetGameMode(effect.mode);
        break;
    case Action::OpenHelp:
        openHelp(GettingStartedTopic(m_state.settings));
        break;
    case Action::OpenHelpContents:
        openHelp(QString());
        break;
    case Action::OpenSettings:
        openSettings();
        break;
    case Action::Exit:
        m_tmrExit.start();
        break;
    case Action::TogglePause:
        if (m_host)
            m_host->TogglePause(false);
        break;
    case Action::StartGame:
        if (m_host && m_state.selection.CurrentPlayer() && m_state.selection.CurrentGame())
            m_host->StartGame(m_Level);
        else if (!m_host)
            qCInfo(lcMainWindow) << "no game host: cannot start a game";
        break;
    case Action::AbandonGame:
        if (m_host)
            m_host->AbandonGame();
        break;
    case Action::ShowInstructions:
        if (m_host)
            m_host->Instructions();
        break;
    case Action::SoundOff:
        SetSound(false);
        break;
    case Action::SoundOn:
        SetSound(true);
        break;
    case Action::ChooseGame:
        chooseGameButton(id);
        break;
    }
}

// A game's button on a list: the game becomes the current one and its ready screen opens.
void frmCogwell::chooseGameButton(const QString& id)
{
    for (const colGame::Ptr& game : *m_state.Games) {
        if (!sameText(game->ID(), id))
            continue;
        m_state.selection.setCurrentGame(game);
        if (const std::optional<ScreenMode> ready = m_modes.readyModeOfChosenGame())
            SetGameMode(*ready);
        return;
    }
}

void frmCogwell::ShowCategory(const colCategory::Ptr& category)
{
    const colPlayer::Ptr player = m_state.selection.CurrentPlayer();
    // Under a locked reward game: how many more complete daily tests open it.
    const auto lockText = [this](int toUnlock) {
        return toUnlock == 1 ? text(4011)
                             : text(4012).replace(QStringLiteral("[N]"), QString::number(toUnlock),
                                                  Qt::CaseInsensitive);
    };
    if (category)
        m_CategoryKey = category->Key;
    if (m_CategoryKey == 0) {
        if (const colCategory::Ptr core =
                m_state.Categories->CategoryByName(QStringLiteral("Core")))
            m_CategoryKey = core->Key;
    }

    for (const colCategory::Ptr& listed : *m_state.Categories) {
        const bool isListed = listed->Key == m_CategoryKey;
        if (isListed) {
            int i = 0;
            for (int b = 0; b < m_AnimButtons->Size(); ++b) {
                AnimButton* button = m_AnimButtons->At(b);
                if (!sameText(button->GroupName(), listed->Name))
                    continue;
                const colGame::Ptr game = m_state.Games->GameByID(button->ButtonID());
                if (GameMode() == DailyList) {
                    const colWorkout::Ptr& workout = m_state.selection.CurrentWorkout();
                    if (!workout || !game) {
                        button->SetButtonEnabled(workout != nullptr);
                        m_marks.showCaption(*button, i, QString());
                    } else {
                        const CoreGameState state = m_state.rules->CoreGame(workout, *game);
                        button->SetButtonEnabled(!state.done);
                        if (state.done)
                            m_marks.showTick(*button);
                        m_marks.showCaption(*button, i, state.label);
                    }
                } else if (GameMode() == PracticeList) {
                    button->SetButtonEnabled(true);
                } else if (GameMode() == RewardList) {
                    const int toUnlock =
                        game && player ? m_state.rules->DailyTestsToUnlock(*game, *player) : 0;
                    button->SetButtonEnabled(toUnlock == 0);
                    if (toUnlock > 0)
                        m_marks.showCaption(*button, i, lockText(toUnlock));
                }
                ++i;
            }
        }
        setGroupVisible(listed->Name, isListed);
    }
    if (GameMode() == PracticeList)
        TickPlayedGames();
}

void frmCogwell::TickPlayedGames()
{
    m_marks.hideTicks();
    const colCategory::Ptr listed = listedCategory();
    const colPlayer::Ptr player = m_state.selection.CurrentPlayer();
    if (!listed || !player)
        return;
    colGame& games = listed->Games(*m_state.Games);
    for (int position = 1; position <= m_SkinButtons->Count(); ++position) {
        AnimButton* button = m_SkinButtons->Item(position);
        if (!sameText(button->GroupName(), listed->Name))
            continue;
        const colGame::Ptr game = games.GameByID(button->ButtonID());
        if (game && player->AlreadyPlayed(game->Key, 0))
            m_marks.showTick(*button);
    }
}

void frmCogwell::HideGameButtons()
{
    for (const colCategory::Ptr& category : *m_state.Categories)
        setGroupVisible(category->Name, false);
    m_marks.hideCaptions();
    m_marks.hideTicks();
}

void frmCogwell::ShowGameAwards(const colGame::Ptr& game)
{
    const colPlayer::Ptr player = m_state.selection.CurrentPlayer();
    if (!game || !player) {
        m_screens.awards->hide();
        return;
    }
    const colPlayerGame::Ptr progress = player->GameData().Item(game->Key);
    m_screens.awards->ShowAwards(game->Name(), progress ? progress->Awards : 0, 11, 5);
    m_screens.awards->show();
}

void frmCogwell::SetSound(bool on)
{
    m_state.settings.SoundOn = on;
    m_state.Sounds->setSoundOn(on);
    if (AnimButton* soundOff = m_SkinButtons->Button(QStringLiteral("SoundOff")))
        soundOff->setVisible(!on);
}

void frmCogwell::UpdateBackButton()
{
    enableButton(QStringLiteral("Back"), GameMode() != PlayerList);
}

// The daily-test button shows on the daily-test list only, by the one-test-a-day rule.
void frmCogwell::UpdateWorkoutButton()
{
    const colPlayer::Ptr player = m_state.selection.CurrentPlayer();
    if (GameMode() != DailyList || !player) {
        m_butWorkout->hide();
        return;
    }
    // The rules take the most recent daily test when none is in use.
    colWorkout::Ptr workout = m_state.selection.CurrentWorkout();
    const WorkoutButtonState state = m_state.rules->UpdateWorkoutButton(*player, workout);
    m_state.selection.setCurrentWorkout(workout);
    m_butWorkout->SetCaption(state.caption);
    m_butWorkout->SetButtonEnabled(state.enabled);
    m_butWorkout->setVisible(state.shown);
    m_butWorkout->Draw();
    if (state.shown)
        m_butWorkout->raise();
}

void frmCogwell::onWorkoutClick()
{
    const colPlayer::Ptr player = m_state.selection.CurrentPlayer();
    if (!player)
        return;
    try {
        m_state.selection.setCurrentWorkout(
            m_state.rules->StartWorkout(*player, m_state.selection.CurrentWorkout()));
        ShowCategory(nullptr);
        refreshWorkoutButton();
    } catch (const std::exception& error) {
        m_state.presenter.ShowError(ProgramText::StartDailyTestFailed, ErrorDescription(error),
                                    this);
    }
}

void frmCogwell::refreshWorkoutButton()
{
    if (GameMode() != DailyList) {
        m_butWorkout->hide();
        m_marks.hideCaptions();
        return;
    }
    const colWorkout::Ptr& workout = m_state.selection.CurrentWorkout();
    for (const colCategory::Ptr& category : *m_state.Categories) {
        if (category->Name == QStringLiteral("zzz"))
            continue;
        if (!workout || !workout->GamesPlayed().ByCat(category->Key, *m_state.Games)) {
            m_butWorkout->hide();
            return;
        }
    }
    UpdateWorkoutButton();
}

void frmCogwell::SetModeQuietly(ScreenMode mode)
{
    m_modes.setQuietly(mode);
    ShowDebug(QStringLiteral("Mode: ") + QString::number(ModeNumber(mode)));
    UpdateBackButton();
}

void frmCogwell::ShowPanel(Panel panel)
{
    if (m_screens.progress)
        m_screens.progress->setVisible(panel == Panel::ProgressChart);
    if (m_screens.instructions) {
        m_screens.instructions->setVisible(panel == Panel::Instructions);
        if (panel == Panel::Instructions)
            m_screens.instructions->raise();
    }
    const bool ready = panel == Panel::Ready;
    m_screens.resultPicker->setVisible(panel == Panel::ProgressChart);
    m_screens.playerList->setVisible(panel == Panel::PlayerList);
    m_screens.gameScores->setVisible(ready);
    m_screens.levelSelector->setVisible(ready);
    m_lblLevel->setVisible(ready);
    if (ready) {
        m_screens.levelSelector->raise();
        m_lblLevel->raise();
    }
    // With no panel the backgrounds stay as the mode set them.
    if (panel != Panel::None)
        ShowBackground(panel == Panel::Pause ? 2 : 1);
}

void frmCogwell::MakePanel()
{
    m_panel->MakePanel(GameMode(), ReturnMode(), m_shown);
}

void frmCogwell::setGroupVisible(const QString& group, bool visible)
{
    m_SkinButtons->GroupVisible(group, visible);
}

void frmCogwell::enableButton(const QString& id, bool enabled)
{
    if (AnimButton* button = m_SkinButtons->Button(id)) {
        button->SetButtonEnabled(enabled);
        button->Draw();
    }
}

colCategory::Ptr frmCogwell::listedCategory() const
{
    for (const colCategory::Ptr& category : *m_state.Categories) {
        if (category->Key == m_CategoryKey)
            return category;
    }
    return {};
}
