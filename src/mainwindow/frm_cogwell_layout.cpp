// The main window's layout: everything is placed from the skin.
#include "app/app_error.h"
#include "app/program_texts.h"
#include "hosting/game_host.h"
#include "mainwindow/frm_cogwell.h"
#include "mainwindow/game_area_box.h"
#include "mainwindow/game_panel.h"
#include "mainwindow/logging.h"
#include "mainwindow/program_state.h"
#include "mainwindow/stage.h"
#include "screens/awards.h"
#include "screens/game_instructions.h"
#include "screens/game_play_summary.h"
#include "screens/game_scores.h"
#include "screens/level_selector.h"
#include "screens/msg_box.h"
#include "screens/player_list.h"
#include "screens/progress_chart.h"
#include "screens/result_picker.h"
#include "screens/skinned_presenter.h"
#include "skin/anim_button.h"
#include "skin/controls/trans_label.h"
#include "skin/cskin.h"
#include "skin/focus_navigation.h"
#include "skin/skin_values.h"

#include <QApplication>
#include <QListWidget>

namespace {

// The colour a [font] key of the skin names; fallback when it names none or no colour.
QColor fontColour(CSkin& skin, const QString& key, const QColor& fallback)
{
    const QString value = skin.GetSetting(QStringLiteral("font"), key);
    if (!value.trimmed().isEmpty()) {
        try {
            return ColourFromNumber(RequiredSkinColour(value));
        } catch (const AppError&) {
        }
    }
    return fallback;
}

// The ring that shows which skinned button has the keyboard focus is drawn in the palette's
// Highlight colour: [font] FocusColour, amber (which stands out on the staged skins' blues and
// greens) when the skin names none or no colour.
void applyFocusColour(CSkin& skin)
{
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Highlight,
                     fontColour(skin, QStringLiteral("FocusColour"), QColor(255, 200, 0)));
    QApplication::setPalette(palette);
}

} // namespace

void frmCogwell::SetSkin(CSkin& skin)
{
    applyFocusColour(skin);
    m_state.TitleFont = skin.GetSetting(QStringLiteral("Font"), QStringLiteral("Title"));
    takeBackgrounds(skin);

    // The required places are read before anything is built on them.
    const int nameLeft =
        requiredPosition(skin, QStringLiteral("Position"), QStringLiteral("PlayerNameLeft"));
    const int nameTop =
        requiredPosition(skin, QStringLiteral("Position"), QStringLiteral("PlayerNameTop"));
    const int levelLeft =
        requiredPosition(skin, QStringLiteral("position"), QStringLiteral("levelleft"));
    const int levelTop =
        requiredPosition(skin, QStringLiteral("position"), QStringLiteral("leveltop"));

    ShowBackground(1);
    m_screens.playerList->SkinUp();
    m_screens.gameScores->SkinUp();
    m_screens.progress->SkinUp();
    ShowBackground(0);

    LoadFrameSet(m_imlName, skin.Folder(), QStringLiteral("PlayerNameSideTab"), &skin.Pictures());

    const QString folder = skin.Folder();
    m_SkinButtons->BuildFromIni(skin, QStringLiteral("MainMenu"), m_stage, *m_AnimButtons,
                                m_ImageListMain, folder);
    m_SkinButtons->BuildFromIni(skin, QStringLiteral("Categories"), m_stage, *m_AnimButtons,
                                m_ImageListCategories, folder);
    m_SkinButtons->BuildFromIni(skin, QStringLiteral("CommonOptions"), m_stage, *m_AnimButtons,
                                m_ImageListCommon, folder);
    BuildCategoryButtons(skin);
    connectButtons();
    m_SkinButtons->GetBackground(m_stage);

    placeBesideButtons(skin, QPoint(nameLeft, nameTop), QPoint(levelLeft, levelTop));

    m_panel->SetSkin(skin);
    // The captions under the game buttons lie on the menu background: [font] MenuColour, else
    // the skin's font colour.
    m_marks.setCaptionColour(
        fontColour(skin, QStringLiteral("MenuColour"), ColourFromNumber(skin.FontColour())));
    if (m_host)
        m_host->ChangeSkin();

    // From now on questions and notices show in the skin's own dialog.
    if (!m_state.skinnedDialogs)
        return update();
    m_skinnedPresenter = m_factory.skinnedPresenter(skin, this);
    m_state.presenter.setTarget(*m_skinnedPresenter);
    update();
}

// The skin's backgrounds, and the layout and window sized to the menu background.
void frmCogwell::takeBackgrounds(CSkin& skin)
{
    m_picBG = skin.Frame().picture();
    m_picBGArea = skin.FrameArea().picture();
    m_picBGPause = skin.Pic(QStringLiteral("BGPause"));
    if (m_picBGPause.isNull())
        m_picBGPause = m_picBGArea; // a skin without its own pause picture pauses on the area
    ShowBackground(0);

    // The layout takes the menu background's size, and the window takes it too (at least:
    // a larger window shows the layout centred), centred on the screen.
    const QSize layout(qMax(m_picBG.width(), kMinimumClientSize.width()),
                       qMax(m_picBG.height(), kMinimumClientSize.height()));
    m_stage->setFixedSize(layout);
    setMinimumSize(layout);
    m_surround = QImage();
    const QSize screen = m_state.screen.size();
    // The size the person left the window at, within the screen and never below the layout.
    resize(m_state.settings.WindowSize.isValid()
               ? m_state.settings.WindowSize.boundedTo(screen).expandedTo(layout)
               : layout);
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    Form_Resize();
    PaintGameAreaBackground();
}

// The player's name tab, the awards, the result picker, the daily-test tab and the level
// selector: placed at the skin's positions and beside the buttons they go with.
void frmCogwell::placeBesideButtons(CSkin& skin, QPoint name, QPoint level)
{
    const AnimButton* backButton = requiredButton(QStringLiteral("back"));
    const AnimButton* soundButton = requiredButton(QStringLiteral("SoundOn"));
    const AnimButton* exitButton = requiredButton(QStringLiteral("exit"));

    const QSize nameSize = m_imlName.FrameSize().isValid() ? m_imlName.FrameSize() : QSize(200, 50);
    m_picName->setGeometry(name.x(), name.y(), nameSize.width(), nameSize.height());
    m_picName->SetPics(m_imlName);
    m_picName->GetBackground(m_picBG);

    const int belowName = name.y() + m_picName->height() + 10;
    m_screens.awards->setGeometry(name.x(), belowName, m_picName->width(),
                                  m_screens.awards->height());
    m_screens.resultPicker->setGeometry(name.x(), belowName, m_picName->width(),
                                        qMax(backButton->y() - belowName, 0));
    m_lstDebug->setGeometry(name.x(), 0, m_picName->width(), name.y());
    m_screens.resultPicker->Init();

    m_lblButtonTooltip->move(m_lblButtonTooltip->x(), soundButton->y() + soundButton->height() + 5);

    LoadFrameSet(m_imlWorkout, skin.Folder(), QStringLiteral("PlayerTab"), &skin.Pictures());
    const QSize workoutSize =
        m_imlWorkout.FrameSize().isValid() ? m_imlWorkout.FrameSize() : QSize(465, 44);
    m_butWorkout->setGeometry(100,
                              exitButton->y() + exitButton->height() - workoutSize.height() + 5,
                              workoutSize.width(), workoutSize.height());
    m_butWorkout->SetPics(m_imlWorkout);
    m_butWorkout->GetBackground(m_picBG);

    m_screens.levelSelector->move(level.x(), level.y());
    m_lblLevel->move(level.x(), level.y() - m_lblLevel->height() - 5);
}

void frmCogwell::BuildCategoryButtons(CSkin& skin)
{
    for (const colCategory::Ptr& category : *m_state.Categories) {
        ButtonCategory section{category->Name, {}};
        for (const GameEntry& entry : category->GameEntries(*m_state.Games))
            section.games.append({entry.id, entry.caption});
        m_SkinButtons->BuildFromIni(skin, category->Name, m_stage, *m_AnimButtons, m_ImageListGame,
                                    skin.Folder(), &section);
    }
}

// A Skin.ini place the window cannot be laid out without.
int frmCogwell::requiredPosition(CSkin& skin, const QString& section, const QString& key) const
{
    const QString value = skin.GetSetting(section, key);
    if (value.trimmed().isEmpty())
        throw AppError(5, QStringLiteral("frmCogwell.SetSkin"),
                       FillIn(FillIn(FillIn(m_state.presenter.Text(ProgramText::SkinLacksValue),
                                            u"<skin>", skin.Name()),
                                     u"<key>", key),
                              u"<section>", section));
    return SkinInteger(value);
}

AnimButton* frmCogwell::requiredButton(const QString& id) const
{
    AnimButton* button = m_SkinButtons->Button(id);
    if (!button)
        throw AppError(5, QStringLiteral("frmCogwell.SetSkin"),
                       FillIn(FillIn(m_state.presenter.Text(ProgramText::SkinLacksButton),
                                     u"<skin>", m_state.CurrentSkin->Name()),
                              u"<button>", id));
    return button;
}

// Places the game area and what lies in it. (Minimising pauses the game: see changeEvent.)
void frmCogwell::Form_Resize()
{
    if (isMinimized())
        return;
    if (!m_state.CurrentSkin || !m_picPrint)
        return;
    const QRect area = gameAreaRect();
    // The game area's controls come before the side panel's in the tab order.
    setProperty(focusnav::kReadingAreaProperty, area.translated(m_stage->pos()));
    m_picPrint->setGeometry(area);
    const QRect inside(0, 0, area.width(), area.height());
    m_screens.playerList->setGeometry(inside);
    m_screens.gameScores->setGeometry(inside);
    if (m_screens.instructions)
        m_screens.instructions->setGeometry(10, 10, area.width() + 50, m_stage->height() - 20);
    if (m_screens.progress)
        m_screens.progress->setGeometry(inside);
    int gameHeight = area.height();
    if (m_screens.summary) {
        const int barHeight = m_screens.summary->height();
        m_screens.summary->setGeometry(0, area.height() - barHeight, area.width(), barHeight);
        gameHeight = m_screens.summary->y() - 3;
    }
    if (m_host)
        m_host->PlaceGame(QRect(0, 0, area.width(), gameHeight));
}

void frmCogwell::LayoutWindow()
{
    Form_Resize();
}

void frmCogwell::ShowBackground(int which)
{
    switch (which) {
    case 0:
        m_shown = m_picBG;
        m_picPrint->hide();
        break;
    case 1:
        m_shown = m_picBGArea;
        m_picPrint->show();
        break;
    case 2:
        m_shown = m_picBGPause;
        m_picPrint->hide();
        break;
    default:
        return;
    }
    update();
}

void frmCogwell::PaintGameAreaBackground()
{
    m_picPrint->hide();
    if (m_state.settings.WhiteBackground) {
        QImage white(gameAreaRect().size(), QImage::Format_RGB32);
        white.fill(Qt::white);
        m_picPrint->setBackground(white);
    } else {
        m_picPrint->setBackground(m_picBGArea.copy(gameAreaRect()));
    }
}

QRect frmCogwell::gameAreaRect() const
{
    const CSkin& skin = *m_state.CurrentSkin;
    return {skin.GameAreaLeft(), skin.GameAreaTop(), skin.GameAreaWidth(), skin.GameAreaHeight()};
}

QImage frmCogwell::DrawBackground(bool showArea) const
{
    const QImage& source = (showArea || GameMode() == Paused) ? m_picBGArea : m_shown;
    return source.copy(gameAreaRect());
}

QImage frmCogwell::GameAreaSurface() const
{
    const QImage& own = m_picPrint->background();
    if (!own.isNull())
        return own;
    QImage white(gameAreaRect().size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    return white;
}

QImage frmCogwell::WindowSurface(const QRect& rect) const
{
    return m_shown.copy(rect);
}
