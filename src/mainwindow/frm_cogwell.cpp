#include "mainwindow/frm_cogwell.h"

#include "app/app_error.h"
#include "app/message_presenter.h"
#include "app/paths.h"
#include "app/program_texts.h"
#include "app/settings.h"
#include "hosting/game_host.h"
#include "hosting/game_lifecycle.h"
#include "mainwindow/game_area_box.h"
#include "mainwindow/game_panel.h"
#include "mainwindow/logging.h"
#include "mainwindow/program_state.h"
#include "mainwindow/splash_time.h"
#include "mainwindow/stage.h"
#include "platform/help_viewer.h"
#include "screens/awards.h"
#include "screens/game_instructions.h"
#include "screens/game_play_summary.h"
#include "screens/game_scores.h"
#include "screens/level_selector.h"
#include "screens/msg_box.h"
#include "screens/player_list.h"
#include "screens/progress_chart.h"
#include "screens/result_picker.h"
#include "screens/score_dialog.h"
#include "screens/screen_fonts.h"
#include "screens/skinned_presenter.h"
#include "skin/anim_button.h"
#include "skin/controls/trans_label.h"
#include "skin/cskin.h"
#include "skin/dpi.h"
#include "skin/focus_navigation.h"
#include "skin/picture.h"
#include "skin/skin_values.h"
#include "skin/window_icon.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QRegularExpression>
#include <QScopeGuard>

namespace {
constexpr int kExitDelayMs = 50;

// The colour of the window's own captions that lie on the skin's side panel (the tooltip of
// the common options, the level label): [font] PanelColour, white when the skin names none.
QColor panelTextColour(CSkin& skin)
{
    const QString value = skin.GetSetting(QStringLiteral("font"), QStringLiteral("PanelColour"));
    if (value.trimmed().isEmpty())
        return Qt::white;
    try {
        return ColourFromNumber(RequiredSkinColour(value));
    } catch (const AppError&) {
        return Qt::white;
    }
}

QFont captionFont(double points, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}
} // namespace

frmCogwell::frmCogwell(ProgramState& state, QWidget* parent)
    : QWidget(parent), m_state(state),
      m_marks(this, state.programFolder + QStringLiteral("images/right.tif")),
      m_factory(state, *this, *this)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(kMinimumClientSize);
    SetWindowIcon(this, QStringLiteral("AAA"), false);
    setWindowTitle(m_state.AppTitle);
    createControls();
    ScaleForDpi(this, m_state.screen);

    m_tmrExit.setSingleShot(true);
    m_tmrExit.setInterval(kExitDelayMs);
    connect(&m_tmrExit, &QTimer::timeout, this, &QWidget::close);
    qApp->installEventFilter(this);
}

frmCogwell::~frmCogwell()
{
    qApp->removeEventFilter(this);
    m_screens.game.reset();
    if (m_state.Framework)
        m_state.Framework->setWindow(nullptr);
    // The skinned dialog goes with the window.
    m_state.presenter.restoreInitial();
}

void frmCogwell::createControls()
{
    CSkin& skin = *m_state.CurrentSkin;
    m_stage = new Stage(m_shown, this);
    m_picPrint = new GameAreaBox(m_stage);
    m_picPrint->hide();

    m_AnimButtons = std::make_unique<ButtonPool>(m_stage);
    m_SkinButtons =
        std::make_unique<colButton>(m_state.plainBox, m_state.AppTitle, &m_state.Resources);
    m_panel = new GamePanel(m_stage, m_state.Resources);
    connect(m_panel, &GamePanel::StartClick, this,
            [this] { m_state.Sounds->Item(QStringLiteral("highbeep")).Play(CSound::kOnce); });
    connect(m_panel, &GamePanel::Click, this, &frmCogwell::DoCommand);

    m_picName = new AnimButton(m_stage);
    m_picName->SetFont(captionFont(12, true));
    m_picName->SetForeColor(Qt::white);
    m_picName->SetAlign(1);
    m_picName->SetVAlign(4);
    m_picName->SetUseAlphaBlend(true);
    m_picName->SetButtonID(QStringLiteral("player"));
    m_picName->hide();
    connect(m_picName, &AnimButton::StartClick, this, &frmCogwell::onButtonStartClick);
    connect(m_picName, &AnimButton::Click, this,
            [this](const QString& id) { onButtonClick(0, id); });

    m_butWorkout = new AnimButton(m_stage);
    m_butWorkout->SetFont(captionFont(11, true));
    m_butWorkout->SetForeColor(Qt::white);
    m_butWorkout->SetAlign(1);
    m_butWorkout->SetVAlign(4);
    m_butWorkout->SetUseAlphaBlend(true);
    m_butWorkout->hide();
    connect(m_butWorkout, &AnimButton::StartClick, this,
            [this] { m_state.Sounds->Item(QStringLiteral("highbeep")).Play(CSound::kOnce); });
    connect(m_butWorkout, &AnimButton::Click, this, &frmCogwell::onWorkoutClick);

    m_lblButtonTooltip = new TransLabel(m_stage);
    m_lblButtonTooltip->setFont(captionFont(9.75, true));
    m_lblButtonTooltip->setForecolor(panelTextColour(skin));
    m_lblButtonTooltip->setAlign(1);
    m_lblButtonTooltip->resize(120, 18);
    m_lblButtonTooltip->hide();

    m_lblLevel = new TransLabel(m_stage);
    m_lblLevel->setFont(captionFont(12, true));
    m_lblLevel->setForecolor(panelTextColour(skin));
    m_lblLevel->resize(200, 22);
    m_lblLevel->hide();

    m_lstDebug = new QListWidget(m_stage);
    // One line each: the list is laid out without measuring every line again.
    m_lstDebug->setUniformItemSizes(true);
    m_lstDebug->setVisible(DebugListWanted(m_state.settings));

    m_screens = m_factory.build(m_stage, m_picPrint);
    m_host = m_screens.game.get();
    connect(m_screens.playerList, &ctlPlayerlist::PlayerChosen, this, &frmCogwell::onPlayerChosen);
    connect(m_screens.playerList, &ctlPlayerlist::CurrentPlayerChanged, this,
            [this] { ShowPlayer(0, 0); });
    connect(m_screens.levelSelector, &ctlLevelSelector::LevelChosen, this,
            &frmCogwell::onLevelChosen);
}

void frmCogwell::Init(QWidget* splash)
{
    setEnabled(false);
    m_state.AppTitle = m_state.Resources.GetString(100);
    QCoreApplication::setApplicationName(m_state.AppTitle);
    setWindowTitle(m_state.AppTitle);
    setEnabled(true);
    SetSkin(*m_state.CurrentSkin);
    DoCommand(0, QStringLiteral("player"));
    waitForSplash();
    if (splash)
        splash->close();
    if (m_state.settings.FullScreen)
        showFullScreen();
    else if (m_state.settings.Maximised)
        showMaximized();
    else
        show();
    raise();
    activateWindow();
}

// A quick start keeps the splash up for its minimum time; timers and painting go on.
void frmCogwell::waitForSplash()
{
    if (!m_state.SplashShownAt.isValid())
        return;
    const int waitMs = SplashWaitMs(m_state.SplashShownAt.msecsTo(m_state.clock.now()));
    if (waitMs <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
    loop.exec();
}

void frmCogwell::connectButtons()
{
    for (int i = m_connectedButtons; i < m_AnimButtons->Size(); ++i) {
        AnimButton* button = m_AnimButtons->At(i);
        connect(button, &AnimButton::StartClick, this, &frmCogwell::onButtonStartClick);
        connect(button, &AnimButton::Click, this,
                [this, i](const QString& id) { onButtonClick(i, id); });
        connect(button, &AnimButton::StartHover, this, [this, button] { onStartHover(button); });
        connect(button, &AnimButton::EndHover, this, [this, button] { onEndHover(button); });
    }
    m_connectedButtons = m_AnimButtons->Size();
}

void frmCogwell::onButtonStartClick()
{
    m_state.Sounds->Item(QStringLiteral("highbeep")).Play(CSound::kOnce);
    setEnabled(false); // no further input until the click is handled
}

void frmCogwell::onButtonClick(int index, const QString& id)
{
    const auto enableAgain = qScopeGuard([this] { setEnabled(true); });
    DoCommand(index, id);
    if (auto* button = qobject_cast<AnimButton*>(sender()))
        onEndHover(button);
}

void frmCogwell::onStartHover(AnimButton* button)
{
    if (button->GroupName() != QStringLiteral("CommonOptions"))
        return;
    m_lblButtonTooltip->setCaption(button->Caption());
    const int width = m_lblButtonTooltip->fontMetrics().horizontalAdvance(button->Caption()) + 12;
    m_lblButtonTooltip->resize(qMax(width, 40), m_lblButtonTooltip->height());
    m_lblButtonTooltip->move(button->x() + (button->width() - m_lblButtonTooltip->width()) / 2,
                             m_lblButtonTooltip->y());
    m_lblButtonTooltip->show();
    m_lblButtonTooltip->raise();
}

void frmCogwell::onEndHover(AnimButton* button)
{
    if (m_lblButtonTooltip->caption().compare(button->Caption(), Qt::CaseInsensitive) == 0)
        m_lblButtonTooltip->hide();
}

void frmCogwell::onPlayerChosen(int)
{
    ShowPlayer(0, 0);
    SetGameMode(MainMenu);
}

void frmCogwell::onLevelChosen(int level)
{
    m_Level = level;
    m_screens.gameScores->ShowBestTimes(level);
}

void frmCogwell::ShowPlayer(int /*displayOption*/, int key)
{
    if (key != 0)
        m_state.selection.setCurrentPlayer(m_state.Players->Item(key));
    if (m_state.selection.CurrentPlayer()) {
        // The name stands between the tab's person emblem at its left end and as much room at
        // its right end: a long name is set smaller, then shortened with an ellipsis.
        constexpr int kEmblemRoom = 52;
        const QString name = m_state.selection.CurrentPlayer()->Name;
        const int room = std::max(0, m_picName->width() - 2 * kEmblemRoom);
        const QFont font = FittedFont(captionFont(12, true), name, room, 11);
        m_picName->SetFont(font);
        m_picName->SetCaption(QFontMetrics(font).elidedText(name, Qt::ElideRight, room));
        m_picName->Draw();
        m_picName->show();
    } else {
        m_picName->hide();
    }
}

void frmCogwell::ShowDebug(const QString& mess)
{
    // Games write here: a game that keeps writing, or writes a book at once, must not make
    // the list (and every screen change that lays it out) slow.
    QString line = mess.size() > kDebugLineChars
                       ? mess.left(kDebugLineChars) + QStringLiteral("\u2026")
                       : mess;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    qCDebug(lcMainWindow).noquote() << "debug list:" << line;
    m_lstDebug->addItem(line);
    while (m_lstDebug->count() > kDebugLines)
        delete m_lstDebug->takeItem(0);
    m_lstDebug->scrollToBottom();
}

void frmCogwell::bringToFront()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

// The help window is made when it is first asked for: most runs never open it.
void frmCogwell::openHelp(const QString& topic)
{
    if (!m_help)
        m_help = m_factory.helpViewer(this);
    m_help->ShowTopic(topic);
}

QList<QWidget*> frmCogwell::visibleTicks() const
{
    return m_marks.visibleTicks();
}

QList<TransLabel*> frmCogwell::resultLabels() const
{
    return m_marks.captions();
}

QWidget* frmCogwell::gameArea() const
{
    return m_picPrint;
}

// Only what lies around the stage: a window larger than the layout (maximised, full screen).
void frmCogwell::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (m_surround.size() != size())
        m_surround = SurroundPicture(m_picBG, size());
    painter.drawImage(event->rect(), m_surround, event->rect());
}

void frmCogwell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The size of the plain window is what the next start opens at.
    if (isVisible() &&
        !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        m_state.settings.WindowSize = size();
    if (m_stage)
        m_stage->move(std::max(0, (width() - m_stage->width()) / 2),
                      std::max(0, (height() - m_stage->height()) / 2));
    Form_Resize();
}

void frmCogwell::toggleFullScreen()
{
    if (!isFullScreen())
        showFullScreen();
    else if (m_state.settings.Maximised)
        showMaximized();
    else
        showNormal();
}

void frmCogwell::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Full screen keeps whether the window was maximised before it, to go back to.
    if (event->type() == QEvent::WindowStateChange && !isMinimized()) {
        m_state.settings.FullScreen = isFullScreen();
        if (!isFullScreen())
            m_state.settings.Maximised = isMaximized();
    }
    if (event->type() == QEvent::WindowStateChange && isMinimized() && m_host)
        m_host->TogglePause(true);
}

// The window is moved by dragging its surface, as by a title bar.
void frmCogwell::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || isMaximized() || isFullScreen())
        return QWidget::mousePressEvent(event);
    m_dragging = true;
    m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void frmCogwell::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging || !(event->buttons() & Qt::LeftButton)) {
        m_dragging = false;
        return QWidget::mouseMoveEvent(event);
    }
    move(event->globalPosition().toPoint() - m_dragOffset);
}

// Tab and Shift+Tab go through the controls in reading order. A button that got the focus
// without the keyboard (when the window was activated) shows it at the first Tab rather than
// passing it on unseen.
bool frmCogwell::focusNextPrevChild(bool next)
{
    if (auto* button = qobject_cast<AnimButton*>(focusWidget());
        button && !button->FocusRingShown() && button->isVisible() && button->isEnabled()) {
        button->TakeFocus();
        return true;
    }
    return focusnav::moveFocus(this, next);
}

// The window sees every key before its controls: Escape minimises it, and every key goes to
// the game.
bool frmCogwell::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    QWidget* receiver = QApplication::focusWidget() ? QApplication::focusWidget() : this;
    if (widget != receiver || (widget != this && !isAncestorOf(widget)))
        return false; // another window's key, or the same key passed on to a parent
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    // While a game plays or is paused every key is the game's but Ctrl+P (pause and continue)
    // and Ctrl+Q (quit the game, which asks first).
    const bool inGame = m_modes.inGame();
    if (inGame && keyEvent->modifiers() == Qt::ControlModifier &&
        (keyEvent->key() == Qt::Key_P || keyEvent->key() == Qt::Key_Q)) {
        if (!keyEvent->isAutoRepeat())
            DoCommand(0, keyEvent->key() == Qt::Key_P ? QStringLiteral("pause")
                                                      : QStringLiteral("abandon"));
        return true;
    }
    if (!inGame && GameMode() != InstructionsMode && keyEvent->key() == Qt::Key_F1 &&
        keyEvent->modifiers() == Qt::NoModifier) {
        openHelp(ScreenModes::helpTopicOf(GameMode()));
        return true;
    }
    if (!inGame && keyEvent->key() == Qt::Key_F11 && keyEvent->modifiers() == Qt::NoModifier) {
        if (!keyEvent->isAutoRepeat())
            toggleFullScreen();
        return true;
    }
    if (!inGame && keyEvent->key() == Qt::Key_Comma &&
        keyEvent->modifiers() == Qt::ControlModifier) {
        openSettings();
        return true;
    }
    if (keyEvent->key() == Qt::Key_Escape)
        showMinimized();
    if (const std::optional<GameKey> key = gameKeyOf(*keyEvent); key && m_host)
        m_host->KeyPress(*key);
    return false;
}

void frmCogwell::closeEvent(QCloseEvent* event)
{
    if (m_closeApproved)
        return event->accept();
    if (!askToClose())
        return event->ignore();
    m_closeApproved = true;
    unloadWindow();
    event->accept();
    emit closed();
}

bool frmCogwell::askToClose()
{
    if (isMinimized())
        showNormal();
    QString question = text(302);
    question.replace(
        QRegularExpression(QStringLiteral("<name>"), QRegularExpression::CaseInsensitiveOption),
        m_state.AppTitle);
    return m_state.presenter.Ask(question, MsgBoxOption::YesNo | MsgBoxOption::Answer, this) !=
           MsgBoxResult::No;
}

void frmCogwell::unloadWindow()
{
    const QList<std::function<void()>> steps = {
        [this] {
            if (m_host)
                m_host->UnloadGame();
        },
        // Results kept while another process held the database get their last try; what still
        // cannot be stored is reported, not dropped quietly.
        [this] {
            if (m_state.database)
                m_state.database->StoreKeptAtClose();
        },
        [this] { m_state.Resources.CloseLibrary(); },
        [this] {
            SaveSettings(m_state.settings, m_state.Sounds->soundOn(),
                         m_state.CurrentSkin ? m_state.CurrentSkin->Name() : QString());
        },
        [this] { m_SkinButtons->Terminate(); },
        [this] { m_panel->HideMenuButtonsFrom(0); },
        [this] { m_screens.levelSelector->Terminate(); },
        [this] {
            m_screens.playerList->Terminate();
            m_butWorkout->Terminate();
            if (m_help)
                m_help->CloseAll();
            ShowPanel(Panel::None);
            m_screens.playerList->hide();
            m_screens.gameScores->hide();
            m_screens.levelSelector->hide();
            m_screens.resultPicker->hide();
        },
    };
    for (int i = 0; i < steps.size(); ++i) {
        try {
            steps[i]();
        } catch (const std::exception& error) {
            m_state.presenter.Ask(FillIn(m_state.presenter.Text(ProgramText::CloseFailedAt), u"[N]",
                                         QString::number(i + 1)) +
                                      QStringLiteral(" : ") + ErrorDescription(error),
                                  MsgBoxOption::OkOnly, this);
        }
    }
}

QWidget* frmCogwell::stage() const
{
    return m_stage;
}

void frmCogwell::nameScreen(ScreenMode mode)
{
    if (mode == Paused)
        return; // the game's screen stays
    const int id = ScreenModes::screenNameOf(mode);
    const colGame::Ptr& game = m_state.selection.CurrentGame();
    m_stage->setScreenName(id ? text(id) : game ? game->Name() : QString());
}

QString frmCogwell::text(int id) const
{
    return m_state.Resources.GetString(id);
}
