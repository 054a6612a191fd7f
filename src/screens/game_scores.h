#pragma once

#include "screens/accessible_score_sheet.h"
#include "screens/best_score_tables.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

class Backdrop;
class CResource;
class CSkin;
class colPlayer;
class cTransPictureBox;
struct Selection;

// The ready screen's best scores of the current game at one level: the ten best practice
// results of all players and, below them, each player's own best, written over the program's
// score sheet (images/scores.tif). Everything but the title is drawn onto the control's own
// surface, which it keeps until the next ShowBestTimes or SkinUp.
class ctlGameScores : public QWidget {
    Q_OBJECT
public:
    ctlGameScores(Selection& selection, colPlayer& players, const CResource& strings, CSkin& skin,
                  const Backdrop& backdrop, const QString& programFolder, QWidget* parent);

    // Draws both tables for selection.CurrentGame() at level (nothing but the background while no
    // game is chosen). A failed database read is raised (AppError) before anything is drawn.
    void ShowBestTimes(int level);
    // Takes the skin's background under the game area and its title face.
    void SkinUp();

    cTransPictureBox* GameName() const { return m_gameName; }
    const QImage& Surface() const { return m_surface; }
    // The tables as last drawn.
    const BestScoreTables& Tables() const { return m_tables; }
    // The tables as a screen reader reads them (titles, headers, every drawn row), and how many
    // times tables have been drawn, so that a reader knows when to read them again.
    QList<ReadableTable> ReadableTables() const;
    int TablesDrawn() const { return m_tablesDrawn; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintBackground(bool showArea);
    void drawTables(const QString& level);

    Selection& m_selection;
    colPlayer& m_players;
    const CResource& m_strings;
    CSkin& m_skin;
    const Backdrop& m_backdrop;
    cTransPictureBox* m_gameName;
    QFont m_titleFont;
    QImage m_scoresPicture;
    QImage m_surface;
    BestScoreTables m_tables;
    int m_tablesDrawn = 0;
};
