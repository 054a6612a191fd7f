#pragma once

#include "data/category.h"
#include "data/game.h"
#include "hosting/game_window.h"
#include "hosting/screen_mode.h"
#include "mainwindow/game_button_marks.h"
#include "mainwindow/screen_factory.h"
#include "mainwindow/screen_modes.h"
#include "screens/backdrop.h"
#include "skin/colbutton.h"
#include "skin/frame_set.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

class AnimButton;
class CSkin;
class GameAreaBox;
class GameHost;
class GameLifecycle;
class ScoreDialogs;
class Stage;
class ctlGameInstructions;
class ctlGamePlaySummary;
class ctlProgress;
class GamePanel;
class HelpViewer;
class QListWidget;
class MessagePresenter;
class TransLabel;
class ctlAwards;
class ctlGameScores;
class ctlLevelSelector;
class ctlPlayerlist;
class ctlResultPicker;
class SettingsDialog;
struct SettingsChoice;
struct ProgramState;

// The program's one window. Its screen mode decides what it shows: the player list, the main
// menu, the game lists of the three categories, a game's ready screen, the running game, the
// pause and instructions screens and the progress screen. Every skinned button reports its
// click with its button id; DoCommand asks the screen modes (screen_modes.h) what the id does
// and carries it out. The window's size, backgrounds and button places all come from the skin
// (frm_cogwell_layout.cpp); what each mode shows is in frm_cogwell_modes.cpp.
class frmCogwell : public QWidget, public Backdrop, public GameWindow {
    Q_OBJECT
public:
    // Modes of the window (screen_mode.h): frmCogwell::MainMenu, ...
    using enum ScreenMode;

    // The client area never gets smaller than this.
    static constexpr QSize kMinimumClientSize{620, 460};

    explicit frmCogwell(ProgramState& state, QWidget* parent = nullptr);
    ~frmCogwell() override;

    // The hand-over from start-up: applies the skin, shows the player list, waits out the
    // splash's minimum time, closes the splash and shows the window. Raises what fails.
    void Init(QWidget* splash);

    // What runs the games: the window's own game lifecycle, or one a test puts in its place.
    void setGameHost(GameHost* host) { m_host = host; }
    GameLifecycle* gameLifecycle() const { return m_screens.game.get(); }

    ScreenMode GameMode() const override { return m_modes.mode(); }
    ScreenMode ReturnMode() const override { return m_modes.returnMode(); }
    int Level() const { return m_Level; }
    void SetGameMode(ScreenMode mode) override;
    void SetModeQuietly(ScreenMode mode) override;
    void DoCommand(int index, const QString& id);
    void ShowPlayer(int displayOption, int key);
    // Lines longer than kDebugLineChars are cut; the last kDebugLines lines are kept.
    void ShowDebug(const QString& mess) override;
    static constexpr int kDebugLineChars = 500;
    static constexpr int kDebugLines = 500;
    void ShowCategory(const colCategory::Ptr& category);
    void SetSound(bool on);
    void MakePanel() override;

    void SetSkin(CSkin& skin);
    void ShowBackground(int which);
    void PaintGameAreaBackground() override;
    void ShowPanel(Panel panel) override;
    void LayoutWindow() override;
    QWidget* windowWidget() override { return this; }
    QRect gameAreaRect() const override;

    // Brings the window to the front, restored when minimised (another copy was started).
    void bringToFront();

    // Backdrop for the screens.
    QImage DrawBackground(bool showArea) const override;
    QImage WindowSurface(const QRect& rect) const override;
    QImage GameAreaSurface() const override;

    // Parts of the window, for the game host and for tests.
    QWidget* gameArea() const override;
    colButton& skinButtons() { return *m_SkinButtons; }
    AnimButton* workoutButton() const { return m_butWorkout; }
    AnimButton* nameTab() const { return m_picName; }
    GamePanel& panel() const { return *m_panel; }
    ctlPlayerlist* playerList() const { return m_screens.playerList; }
    ctlGameScores* gameScores() const { return m_screens.gameScores; }
    ctlLevelSelector* levelSelector() const { return m_screens.levelSelector; }
    ctlAwards* awards() const { return m_screens.awards; }
    ctlResultPicker* resultPicker() const { return m_screens.resultPicker; }
    ctlProgress* progressChart() const { return m_screens.progress; }
    ctlGamePlaySummary* summaryBar() const { return m_screens.summary; }
    ctlGameInstructions* instructionsScreen() const { return m_screens.instructions; }
    QListWidget* debugList() const { return m_lstDebug; }
    TransLabel* tooltip() const { return m_lblButtonTooltip; }
    // The visible tick pictures and result labels under the game buttons.
    QList<QWidget*> visibleTicks() const;
    QList<TransLabel*> resultLabels() const;
    HelpViewer* helpViewer() const { return m_help.get(); }

    // The settings screen, outside games (the "settings" command and Ctrl+Comma).
    void openSettings();
    // Full screen and back (F11 outside games); the layout stays centred at its size.
    void toggleFullScreen();
    // The skinned layout, centred in the window.
    QWidget* stage() const;

signals:
    // The person left the program: the window has unloaded everything and closed.
    void closed();
    // The person chose another language or skin (already saved): the window must be built
    // again with them.
    void rebuildRequested(const QString& language, const QString& skin);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // The settings screen (frm_cogwell_settings.cpp).
    void applySettings(const SettingsChoice& before, const SettingsChoice& after);

    // Construction and events (frm_cogwell.cpp).
    void createControls();
    void connectButtons();
    void onButtonStartClick();
    void onButtonClick(int index, const QString& id);
    void onStartHover(AnimButton* button);
    void onEndHover(AnimButton* button);
    void onWorkoutClick();
    void onPlayerChosen(int key);
    void onLevelChosen(int level);
    bool askToClose();
    void unloadWindow();
    void waitForSplash();
    void openHelp(const QString& topic);

    // Modes and commands (frm_cogwell_modes.cpp).
    void runCommand(int index, const QString& id);
    void carryOut(const ScreenModes::Effect& effect, const QString& id);
    void chooseGameButton(const QString& id);
    void showGameList(ScreenMode mode);
    void showReady(ScreenMode mode);
    void UpdateBackButton();
    void UpdateWorkoutButton();
    void refreshWorkoutButton();
    void TickPlayedGames();
    void HideGameButtons();
    void ShowGameAwards(const colGame::Ptr& game);
    void setGroupVisible(const QString& group, bool visible);
    void enableButton(const QString& id, bool enabled);
    colCategory::Ptr listedCategory() const;
    QString text(int id) const;
    // Names the stage after the screen of mode, for assistive technology.
    void nameScreen(ScreenMode mode);

    // Layout (frm_cogwell_layout.cpp).
    void Form_Resize();
    void takeBackgrounds(CSkin& skin);
    void placeBesideButtons(CSkin& skin, QPoint name, QPoint level);
    void BuildCategoryButtons(CSkin& skin);
    int requiredPosition(CSkin& skin, const QString& section, const QString& key) const;
    AnimButton* requiredButton(const QString& id) const;

    ProgramState& m_state;
    GameHost* m_host = nullptr;
    std::unique_ptr<MessagePresenter> m_skinnedPresenter;

    ScreenModes m_modes;
    int m_Level = 0;
    int m_CategoryKey = 0;
    bool m_InDispatch = false;
    bool m_closeApproved = false;
    QTimer m_tmrExit;

    // Backgrounds: menu, area, pause, and the one the window shows.
    QImage m_picBG;
    QImage m_picBGArea;
    QImage m_picBGPause;
    QImage m_shown;

    GameAreaBox* m_picPrint = nullptr;
    std::unique_ptr<ButtonPool> m_AnimButtons;
    FrameSetPool m_ImageListMain;
    FrameSetPool m_ImageListCategories;
    FrameSetPool m_ImageListCommon;
    FrameSetPool m_ImageListGame;
    std::unique_ptr<colButton> m_SkinButtons;
    int m_connectedButtons = 0;
    GamePanel* m_panel = nullptr;

    AnimButton* m_picName = nullptr;
    FrameSet m_imlName;
    AnimButton* m_butWorkout = nullptr;
    FrameSet m_imlWorkout;
    TransLabel* m_lblButtonTooltip = nullptr;
    TransLabel* m_lblLevel = nullptr;
    QListWidget* m_lstDebug = nullptr;
    GameButtonMarks m_marks; // ticks and captions of the game buttons

    ScreenFactory m_factory;
    WindowScreens m_screens;
    std::unique_ptr<HelpViewer> m_help;
    Stage* m_stage = nullptr;
    QImage m_surround; // the window's background around the stage, at the window's size
    QPointer<SettingsDialog> m_settings; // while the settings screen is open

    QPoint m_dragOffset;
    bool m_dragging = false;
};
