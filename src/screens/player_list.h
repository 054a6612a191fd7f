#pragma once

#include "skin/frame_set.h"

#include <QImage>
#include <QWidget>
#include <array>

class AnimButton;
class Backdrop;
class CResource;
class CSkin;
class MessagePresenter;
class colPlayer;
class colSound;
class cTransPictureBox;
struct Selection;

// The opening screen: a row per player (at most 8), each with a rename and a delete button,
// and a "new player" row under them while there are 7 players or fewer. Clicking a player's
// row makes that player the current one and reports it; names are asked for through the
// message presenter, which refuses empty names and names already taken.
//
// The control is disabled from the press of any of its buttons until that button's click has
// been handled, so a second press cannot open a second question.
class ctlPlayerlist : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRows = 8;

    ctlPlayerlist(colPlayer& players, Selection& selection, MessagePresenter& presenter,
                  colSound& sounds, const CResource& strings, CSkin& skin, const Backdrop& backdrop,
                  QWidget* parent);

    // Rebuilds the rows from the player list.
    void ListPlayers();
    // Takes the skin's background under the game area and its "PlayerTab", "PlayerEdit" and
    // "PlayerDelete" pictures.
    void SkinUp();
    // Stops the click timers of all buttons; called when the main window closes.
    void Terminate();

    AnimButton* PlayerButton(int row) const { return m_player.at(size_t(row)); }
    AnimButton* EditButton(int row) const { return m_edit.at(size_t(row)); }
    AnimButton* DeleteButton(int row) const { return m_delete.at(size_t(row)); }
    cTransPictureBox* Instruction() const { return m_instruction; }
    cTransPictureBox* Tooltip() const { return m_tooltip; }
    // The player key a row stands for: 0 for the new-player row and hidden rows.
    int RowKey(int row) const { return m_rowKey.at(size_t(row)); }

signals:
    // After a row click made that player selection.CurrentPlayer().
    void PlayerChosen(int key);
    // The current player was renamed, or deleted (CurrentPlayer is then none).
    void CurrentPlayerChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void playerClicked(int row);
    void editClicked(int row);
    void deleteClicked(int row);
    void addPlayer();
    void showTooltip(AnimButton* button, int stringId);
    void finishPress();
    // Asks through the presenter's modal dialog. The list takes input again before the dialog
    // opens (the dialog holds every click while it shows), so that a click made as soon as it
    // closes counts.
    int ask(const QString& question, int options, QString& answer, const QString& disallowed);
    QString namesExcept(int key) const;

    colPlayer& m_players;
    Selection& m_selection;
    MessagePresenter& m_presenter;
    colSound& m_sounds;
    const CResource& m_strings;
    CSkin& m_skin;
    const Backdrop& m_backdrop;

    cTransPictureBox* m_instruction;
    cTransPictureBox* m_tooltip;
    std::array<AnimButton*, kRows> m_player{};
    std::array<AnimButton*, kRows> m_edit{};
    std::array<AnimButton*, kRows> m_delete{};
    std::array<int, kRows> m_rowKey{};
    FrameSet m_playerPictures;
    FrameSet m_editPictures;
    FrameSet m_deletePictures;
    QImage m_surface;
    int m_newPlayerRow = -1;
    bool m_handlingRowClick = false;
};
