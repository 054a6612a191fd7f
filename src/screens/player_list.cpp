/*
 * Builds the player list screen out of eight fixed rows, each a name button plus an edit and a
 * delete icon button. The constructor creates all the buttons hidden. ListPlayers fills the rows
 * from colPlayer and SkinUp paints them, so SkinUp must have run before anything shows. Every
 * button press disables the control through StartClick. The click handlers ask questions through
 * the presenter, change the player records and the Selection, rebuild the rows, and then enable
 * the control again.
 */
#include "screens/player_list.h"

#include "app/app_error.h"
#include "app/message_presenter.h"
#include "app/program_texts.h"
#include "app/resources.h"
#include "app/rounding.h"
#include "data/player.h"
#include "data/selection.h"
#include "screens/backdrop.h"
#include "screens/logging.h"
#include "screens/screen_fonts.h"
#include "skin/anim_button.h"
#include "skin/controls/trans_picture_box.h"
#include "skin/cskin.h"
#include "sound/sound_collection.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {

// Top edge of each row's name button, by row index; there is one entry per row, eight in all, to
// match kRows.
constexpr int kPlayerTops[] = {74, 128, 182, 235, 289, 343, 397, 451};
// Top edges of the edit and delete icons for each row, a few pixels lower than the name button so
// the icons sit centred beside it.
constexpr int kIconTops[] = {79, 133, 186, 240, 294, 347, 401, 455};
constexpr QRect kInstruction(33, 1, 495, 39);
constexpr QSize kTooltipSize(100, 18);

// String library texts of the screen.
enum Text {
    // Ids of the screen's texts in the CResource string library.
    kAskName = 315,
    kAskNewName = 318,
    kEditTip = 502,
    kDeleteTip = 503,
    kAskDelete = 505,
    kNewPlayer = 1001,
    kPlayersTitle = 1002,
    kNoPlayersHint = 1003,
};

// Point size passed to the message box for every question this screen asks.
constexpr int kQuestionFontSize = 16;

// The designed font for player names; ListPlayers and editClicked also shrink long names starting
// from it.
QFont playerFont()
{
    return ScreenFont(QStringLiteral("Tahoma"), 14.25, true);
}

} // namespace

ctlPlayerlist::ctlPlayerlist(colPlayer& players, Selection& selection, MessagePresenter& presenter,
                             colSound& sounds, const CResource& strings, CSkin& skin,
                             const Backdrop& backdrop, QWidget* parent)
    : QWidget(parent), m_players(players), m_selection(selection), m_presenter(presenter),
      m_sounds(sounds), m_strings(strings), m_skin(skin), m_backdrop(backdrop),
      m_instruction(new cTransPictureBox(this)), m_tooltip(new cTransPictureBox(this))
{
    resize(628, 601);
    m_instruction->setGeometry(kInstruction);
    m_instruction->setFont(ScreenFont(QStringLiteral("Tahoma"), 21.75, true));
    m_instruction->setAlign(1);

    // Connected to every button's StartClick. Each Click handler enables the control again when it
    // finishes.
    const auto disableUntilHandled = [this] { setEnabled(false); };
    for (int row = 0; row < kRows; ++row) {
        auto* player = new AnimButton(this);
        player->setGeometry(22, kPlayerTops[row], 465, 44);
        player->SetFont(playerFont());
        player->SetForeColor(QColor(224, 224, 255));
        player->SetVAlign(4);
        player->SetUseAlphaBlend(true);
        player->hide();
        connect(player, &AnimButton::StartClick, this, disableUntilHandled);
        // row is captured by value, so each lambda keeps its own row index.
        connect(player, &AnimButton::Click, this, [this, row] { playerClicked(row); });
        m_player[size_t(row)] = player;

        auto* edit = new AnimButton(this);
        edit->setGeometry(492, kIconTops[row], 35, 35);
        edit->SetUseAlphaBlend(true);
        edit->SetShowCaption(false);
        edit->hide();
        connect(edit, &AnimButton::StartClick, this, disableUntilHandled);
        connect(edit, &AnimButton::Click, this, [this, row] { editClicked(row); });
        // The tooltip is placed under whichever button is hovered, and EndHover hides it again.
        connect(edit, &AnimButton::StartHover, this, [this, edit] { showTooltip(edit, kEditTip); });
        connect(edit, &AnimButton::EndHover, m_tooltip, &QWidget::hide);
        m_edit[size_t(row)] = edit;

        auto* remove = new AnimButton(this);
        remove->setGeometry(532, kIconTops[row], 35, 35);
        remove->SetUseAlphaBlend(true);
        remove->SetShowCaption(false);
        remove->hide();
        connect(remove, &AnimButton::StartClick, this, disableUntilHandled);
        connect(remove, &AnimButton::Click, this, [this, row] { deleteClicked(row); });
        connect(remove, &AnimButton::StartHover, this,
                [this, remove] { showTooltip(remove, kDeleteTip); });
        connect(remove, &AnimButton::EndHover, m_tooltip, &QWidget::hide);
        m_delete[size_t(row)] = remove;
    }

    m_tooltip->resize(kTooltipSize);
    m_tooltip->setFont(ScreenFont(QStringLiteral("Tahoma"), 9.75, true));
    m_tooltip->setForecolor(QColor(0, 0, 128));
    m_tooltip->setAlign(1);
    m_tooltip->setCaption(QString());
    m_tooltip->hide();
    setEnabled(true);
}

void ctlPlayerlist::ListPlayers()
{
    for (int row = 0; row < kRows; ++row) {
        m_player[size_t(row)]->hide();
        m_edit[size_t(row)]->hide();
        m_delete[size_t(row)]->hide();
        // Clearing the keys makes hidden rows report 0 through RowKey until they are filled again.
        m_rowKey[size_t(row)] = 0;
    }
    const auto fillRow = [this](int row, const QString& caption, int key) {
        AnimButton* button = m_player[size_t(row)];
        button->SetCaption(caption);
        // Long names are set smaller rather than cut, down to two thirds of the designed size.
        button->SetFont(FittedFont(playerFont(), caption, button->width() - 16,
                                   playerFont().pixelSize() * 2 / 3));
        m_rowKey[size_t(row)] = key;
        button->show();
        button->Draw();
    };
    // Counts the rows filled so far; after the loop it is also the index of the first free row.
    int shown = 0;
    for (const colPlayer::Ptr& player : m_players) {
        if (shown == kRows)
            break; // rows exist for the first eight players only
        fillRow(shown, player->Name, player->Key);
        // Picture buttons: assistive technology names them by what they do and to whom.
        m_edit[size_t(shown)]->setAccessibleName(m_strings.GetString(kEditTip) +
                                                 QStringLiteral(": ") + player->Name);
        m_delete[size_t(shown)]->setAccessibleName(m_strings.GetString(kDeleteTip) +
                                                   QStringLiteral(": ") + player->Name);
        m_edit[size_t(shown)]->show();
        m_delete[size_t(shown)]->show();
        ++shown;
    }
    // A new-player row follows the last player only while there are fewer than eight players. For
    // example, 3 players fill rows 0 to 2, row 3 becomes the new-player row, and rows 4 to 7 stay
    // hidden. With 8 or more players there is no new-player row.
    m_newPlayerRow = -1;
    if (m_players.Count() < kRows) {
        fillRow(shown, m_strings.GetString(kNewPlayer), 0);
        m_newPlayerRow = shown;
    }

    // With no players, the instruction shows the hint text instead of the title.
    const QString hint =
        m_strings.GetString(m_players.Count() == 0 ? kNoPlayersHint : kPlayersTitle);
    // The instruction font shrinks to fit the 495-pixel instruction width, but never below 12
    // points.
    m_instruction->setFont(FittedFont(ScreenFont(QStringLiteral("Tahoma"), 21.75, true), hint,
                                      kInstruction.width(), PixelsOfPoints(12)));
    m_instruction->setCaption(hint);
}

void ctlPlayerlist::SkinUp()
{
    // The surface is filled with white first, so any transparent parts of the backdrop come out
    // white.
    m_surface = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    m_surface.fill(Qt::white);
    {
        // The painter is scoped so that the backdrop is finished before the buttons take the
        // surface as their background below.
        QPainter painter(&m_surface);
        painter.drawImage(0, 0, m_backdrop.DrawBackground(false));
    }
    // A frame set that fails to load is emptied and logged rather than stopping the skin, so the
    // buttons get empty pictures instead.
    const auto load = [this](FrameSet& frames, const QString& name) {
        try {
            LoadFrameSet(frames, m_skin.Folder(), name, &m_skin.Pictures());
        } catch (const AppError& error) {
            frames.Clear();
            qCWarning(lcScreens) << "player list: frame set" << name << error.description();
        }
    };
    load(m_playerPictures, QStringLiteral("PlayerTab"));
    load(m_deletePictures, QStringLiteral("PlayerDelete"));
    load(m_editPictures, QStringLiteral("PlayerEdit"));
    for (int row = 0; row < kRows; ++row) {
        const std::pair<AnimButton*, const FrameSet*> buttons[] = {
            {m_player[size_t(row)], &m_playerPictures},
            {m_delete[size_t(row)], &m_deletePictures},
            {m_edit[size_t(row)], &m_editPictures}};
        for (const auto& [button, frames] : buttons) {
            button->SetPics(*frames);
            // Each button takes its background from the fully composed surface, which is why the
            // backdrop is painted before this loop.
            button->GetBackground(m_surface);
            button->Draw();
        }
    }
    update();
}

void ctlPlayerlist::Terminate()
{
    for (int row = 0; row < kRows; ++row) {
        m_player[size_t(row)]->Terminate();
        m_edit[size_t(row)]->Terminate();
        m_delete[size_t(row)]->Terminate();
    }
}

// Builds the comma-separated list of refused answers for the name question. Key 0 matches no
// player, so every name is refused. For example, with Ann (key 1) and Bo (key 2), namesExcept(2)
// gives "Ann" and namesExcept(0) gives "Ann,Bo".
QString ctlPlayerlist::namesExcept(int key) const
{
    QStringList names;
    for (const colPlayer::Ptr& player : m_players) {
        if (player->Key != key || key == 0)
            names << player->Name;
    }
    return names.join(QLatin1Char(','));
}

int ctlPlayerlist::ask(const QString& question, int options, QString& answer,
                       const QString& disallowed)
{
    setEnabled(true);
    return m_presenter.MsgBox(question, options, this, answer, kQuestionFontSize, disallowed,
                              QString());
}

// Ends an edit or delete press: the hover tooltip is hidden and input is enabled again.
void ctlPlayerlist::finishPress()
{
    m_tooltip->hide();
    setEnabled(true);
}

void ctlPlayerlist::playerClicked(int row)
{
    // ask enables the control before its modal dialog runs, and events keep running during the
    // dialog. This flag therefore stops a second row click from starting another add or select
    // while the first one is still being handled.
    if (m_handlingRowClick)
        return;
    m_handlingRowClick = true;
    m_sounds.Item(QStringLiteral("highbeep")).Play(CSound::kOnce);
    // The key is read before any question opens. The new-player row and hidden rows both hold key
    // 0.
    const int key = m_rowKey[size_t(row)];
    if (row == m_newPlayerRow) {
        addPlayer();
    } else {
        try {
            // Item throws AppError when no player has this key, and the catch below handles that
            // case.
            const colPlayer::Ptr player = m_players.Item(key);
            m_selection.setCurrentPlayer(player);
            emit PlayerChosen(key);
        } catch (const AppError& error) {
            // The row outlived its player; show the list as it is now.
            qCWarning(lcScreens) << "player list: no player" << key << error.description();
            ListPlayers();
        }
    }
    // The flag is cleared and input enabled on every path, including after an exception has been
    // handled.
    m_handlingRowClick = false;
    setEnabled(true);
}

// On Cancel, or any result other than Ok, the list is left exactly as it was.
void ctlPlayerlist::addPlayer()
{
    QString answer;
    const int result = ask(m_strings.GetString(kAskName),
                           MsgBoxOption::OkCancel | MsgBoxOption::Answer, answer, namesExcept(0));
    if (result != MsgBoxResult::Ok)
        return;
    try {
        // The player is added, then named, then saved. If any step fails the error is shown, and
        // the list is rebuilt either way.
        const colPlayer::Ptr player = m_players.Add();
        player->Name = answer;
        player->Save();
    } catch (const AppError& error) {
        m_presenter.ShowError(ProgramText::AddPlayerFailed, error.description(), this);
    }
    ListPlayers();
}

void ctlPlayerlist::editClicked(int row)
{
    m_sounds.Item(QStringLiteral("highbeep")).Play(CSound::kOnce);
    const int key = m_rowKey[size_t(row)];
    try {
        const colPlayer::Ptr player = m_players.Item(key);
        // The answer field starts with the current name. namesExcept(key) leaves that name
        // allowed, so the player can keep it.
        QString answer = player->Name;
        const int result =
            ask(m_strings.GetString(kAskNewName), MsgBoxOption::OkCancel | MsgBoxOption::Answer,
                answer, namesExcept(key));
        if (result == MsgBoxResult::Ok) {
            player->Name = answer;
            player->Save();
            // Only this row is redrawn, with the font shrunk to fit as in ListPlayers; the other
            // rows are not rebuilt.
            AnimButton* button = m_player[size_t(row)];
            button->SetCaption(answer);
            button->SetFont(FittedFont(playerFont(), answer, button->width() - 16,
                                       playerFont().pixelSize() * 2 / 3));
            button->Draw();
            // The current player may be an earlier copy of this record (kept across reloads
            // of the list): it takes the new name too.
            if (m_selection.CurrentPlayer() && m_selection.CurrentPlayer()->Key == key) {
                m_selection.CurrentPlayer()->Name = answer;
                emit CurrentPlayerChanged();
            }
        }
    } catch (const AppError& error) {
        qCWarning(lcScreens) << "player list: no player" << key << error.description();
        ListPlayers();
    }
    finishPress();
}

void ctlPlayerlist::deleteClicked(int row)
{
    const int key = m_rowKey[size_t(row)];
    try {
        const colPlayer::Ptr player = m_players.Item(key);
        QString answer;
        QString question = m_strings.GetString(kAskDelete);
        // The <name> marker in the question text is replaced with the player's name, without
        // regard to case.
        question.replace(QStringLiteral("<name>"), player->Name, Qt::CaseInsensitive);
        // YesNo with DefaultSecond: only a Yes answer deletes the player.
        const int result =
            ask(question, MsgBoxOption::YesNo | MsgBoxOption::DefaultSecond, answer, QString());
        if (result == MsgBoxResult::Yes) {
            // If the player being deleted is the current one, the selection is cleared and
            // reported before the record goes.
            if (m_selection.CurrentPlayer() && m_selection.CurrentPlayer()->Key == key) {
                m_selection.setCurrentPlayer({});
                emit CurrentPlayerChanged();
            }
            try {
                player->Delete();
                // The collection is reloaded from storage so the rows are rebuilt without the
                // deleted player.
                m_players.Load();
            } catch (const AppError& error) {
                m_presenter.ShowError(ProgramText::DeletePlayerFailed, error.description(), this);
            }
            ListPlayers();
        }
    } catch (const AppError& error) {
        qCWarning(lcScreens) << "player list: no player" << key << error.description();
        ListPlayers();
    }
    finishPress();
}

void ctlPlayerlist::showTooltip(AnimButton* button, int stringId)
{
    const QString caption = m_strings.GetString(stringId);
    // The tooltip grows beyond its designed width for a longer text, still centred under the
    // button.
    const int textWidth = QFontMetrics(m_tooltip->font()).horizontalAdvance(caption) + 6;
    // The tooltip is never narrower than its designed 100 pixels. For example, a text 119 pixels
    // wide gives a width of 125, and left = button x + (35 - 125) / 2 = x - 45, which keeps it
    // centred under the 35-pixel icon.
    const int width = std::max(kTooltipSize.width(), textWidth);
    const int left = button->x() + RoundToInt((button->width() - width) / 2.0);
    m_tooltip->setCaption(caption);
    m_tooltip->setGeometry(left, button->y() + button->height(), width, kTooltipSize.height());
    m_tooltip->show();
    // Raised so that it draws over the neighbouring buttons.
    m_tooltip->raise();
}

void ctlPlayerlist::paintEvent(QPaintEvent*)
{
    // Until SkinUp has run, the surface is null and nothing is painted.
    if (m_surface.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_surface);
}
