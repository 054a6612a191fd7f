#include "screens/game_scores.h"

#include "app/paths.h"
#include "app/resources.h"
#include "data/game.h"
#include "data/selection.h"
#include "screens/backdrop.h"
#include "screens/screen_fonts.h"
#include "skin/controls/trans_picture_box.h"
#include "skin/cskin.h"
#include "skin/drawing.h"
#include "skin/picture.h"

#include <QPainter>

namespace {

enum Text {
    kDatePattern = 10,
    kTopTenTitle = 2007,
    kPlayerHeader = 2008,
    kScoreHeader = 2009,
    kTimeHeader = 2010,
    kDateHeader = 2011,
    kPersonalTitle = 2012,
    kLevelWord = 4007,
};

// Columns: left, right of the cells, right of the header, and the alignments.
struct Column {
    int left;
    int right;
    int headerRight;
    Qt::Alignment header;
    Qt::Alignment cells;
};
constexpr Column kRank{80, 100, 100, Qt::AlignRight, Qt::AlignRight};
constexpr Column kPlayer{115, 220, 220, Qt::AlignLeft, Qt::AlignLeft};
constexpr Column kScore{220, 290, 315, Qt::AlignHCenter, Qt::AlignRight};
constexpr Column kTime{315, 380, 410, Qt::AlignHCenter, Qt::AlignRight};
constexpr Column kDate{410, 490, 490, Qt::AlignHCenter, Qt::AlignHCenter};

constexpr int kRowHeight = 20;
constexpr int kTopTitleY = 60;
constexpr int kPersonalTitleY = 340;
constexpr int kTitleHeight = 30;
constexpr QRect kGameNameRect(37, 4, 495, 39);
constexpr QPoint kSheetAt(40, 42);

// The score sheet is the program's own light page: its texts are dark whatever the skin.
const QColor kInk(Qt::black);

void drawCell(QPainter& painter, const Column& column, int top, bool header, const QString& text)
{
    if (text.isEmpty())
        return;
    const QRect cell(column.left, top, (header ? column.headerRight : column.right) - column.left,
                     kRowHeight);
    painter.save();
    painter.setClipRect(cell);
    painter.drawText(
        cell, (header ? column.header : column.cells) | Qt::AlignVCenter | Qt::TextSingleLine,
        text);
    painter.restore();
}

} // namespace

ctlGameScores::ctlGameScores(Selection& selection, colPlayer& players, const CResource& strings,
                             CSkin& skin, const Backdrop& backdrop, const QString& programFolder,
                             QWidget* parent)
    : QWidget(parent), m_selection(selection), m_players(players), m_strings(strings), m_skin(skin),
      m_backdrop(backdrop), m_gameName(new cTransPictureBox(this)),
      m_titleFont(ScreenFont(QStringLiteral("Tahoma"), 21.75, true))
{
    InstallAccessibleScoreSheet();
    resize(628, 601);
    m_gameName->setGeometry(kGameNameRect);
    m_gameName->setFont(m_titleFont);
    m_gameName->setAlign(1);
    m_gameName->setForecolor(kInk);
    // A missing or broken sheet leaves the tables on the plain background.
    m_scoresPicture =
        LoadTiffPicture(ResolvePath(JoinPath(programFolder, QStringLiteral("images/scores.tif"))));
}

void ctlGameScores::paintBackground(bool showArea)
{
    m_surface = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    m_surface.fill(Qt::white);
    QPainter painter(&m_surface);
    painter.drawImage(0, 0, m_backdrop.DrawBackground(showArea));
}

void ctlGameScores::SkinUp()
{
    paintBackground(false);
    SetScreenFace(m_titleFont, m_skin.TitleFontName());
    m_gameName->setFont(m_titleFont);
    update();
}

QList<ReadableTable> ctlGameScores::ReadableTables() const
{
    if (!m_selection.CurrentGame())
        return {};
    // The rank column has no header of its own.
    const QStringList headers{QString(), m_strings.GetString(kPlayerHeader),
                              m_strings.GetString(kScoreHeader), m_strings.GetString(kTimeHeader),
                              m_strings.GetString(kDateHeader)};
    const auto rows = [](const QList<ScoreRow>& scores) {
        QList<QStringList> rows;
        for (const ScoreRow& row : scores)
            rows.append({row.rank, row.player, row.score, row.time, row.date});
        return rows;
    };
    return {{m_strings.GetString(kTopTenTitle), headers, rows(m_tables.topTen)},
            {m_strings.GetString(kPersonalTitle), headers, rows(m_tables.personalBests)}};
}

void ctlGameScores::ShowBestTimes(int level)
{
    ++m_tablesDrawn;
    const colGame::Ptr game = m_selection.CurrentGame();
    if (!game) {
        m_tables = {};
        paintBackground(true);
        m_gameName->setCaption(QString());
        update();
        return;
    }
    m_tables = ReadBestScores(*game, m_players, level, m_strings.GetString(kDatePattern));

    paintBackground(true);
    const QString title = game->Name() + QStringLiteral(" - ") + m_strings.GetString(kLevelWord) +
                          QLatin1Char(' ') + QString::number(level);
    m_gameName->setFont(FittedFont(m_titleFont, title, kGameNameRect.width(), PixelsOfPoints(12)));
    m_gameName->setCaption(title);

    QPainter painter(&m_surface);
    if (!m_scoresPicture.isNull() &&
        !AlphaBlend(painter, kSheetAt.x(), kSheetAt.y(), m_scoresPicture))
        painter.drawImage(kSheetAt, m_scoresPicture);
    painter.setPen(kInk);

    const QFont titleFont = ScreenFont(QStringLiteral("Tahoma"), 14, true);
    const QFont cellFont = ScreenFont(QStringLiteral("Tahoma"), 10, true);
    QFont headerFont = cellFont;
    headerFont.setUnderline(true);

    const auto drawTitle = [&](int top, int textId) {
        painter.setFont(titleFont);
        painter.drawText(QRect(0, top, width(), kTitleHeight), Qt::AlignCenter | Qt::TextSingleLine,
                         m_strings.GetString(textId));
    };
    const auto drawHeader = [&](int top) {
        painter.setFont(headerFont);
        drawCell(painter, kPlayer, top, true, m_strings.GetString(kPlayerHeader));
        drawCell(painter, kScore, top, true, m_strings.GetString(kScoreHeader));
        drawCell(painter, kTime, top, true, m_strings.GetString(kTimeHeader));
        drawCell(painter, kDate, top, true, m_strings.GetString(kDateHeader));
    };
    const auto drawRow = [&](int top, const ScoreRow& row) {
        painter.setFont(cellFont);
        drawCell(painter, kRank, top, false, row.rank);
        drawCell(painter, kScore, top, false, row.score);
        drawCell(painter, kTime, top, false, row.time);
        drawCell(painter, kDate, top, false, row.date);
        // A long name is set smaller before it is cut at the column's edge.
        painter.setFont(
            FittedFont(cellFont, row.player, kPlayer.right - kPlayer.left, PixelsOfPoints(7.5)));
        drawCell(painter, kPlayer, top, false, row.player);
    };

    drawTitle(kTopTitleY, kTopTenTitle);
    drawHeader(kTopTitleY + kTitleHeight);
    for (int i = 0; i < m_tables.topTen.size(); ++i)
        drawRow(kTopTitleY + kTitleHeight + kRowHeight * (i + 1), m_tables.topTen.at(i));

    drawTitle(kPersonalTitleY, kPersonalTitle);
    drawHeader(kPersonalTitleY + kTitleHeight);
    for (int p = 0; p < m_tables.personalBests.size(); ++p)
        drawRow(kPersonalTitleY + kTitleHeight + kRowHeight * (p + 1),
                m_tables.personalBests.at(p));
    painter.end();
    update();
}

void ctlGameScores::paintEvent(QPaintEvent*)
{
    if (m_surface.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_surface);
}
