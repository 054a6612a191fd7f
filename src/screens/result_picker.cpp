/*
 * Offers the results that the progress chart can show as two columns of sticky buttons: categories
 * on the left and the chosen category's entries on the right. Init rebuilds the category column
 * from the category collection and marks the first category, but fills no entry column. A category
 * click or setCatButton goes through chooseCategory, which rebuilds the entry column and chooses
 * its first entry. chooseGame marks the entry and emits its id. Buttons are reused by row index
 * through addButton, which draws them over m_surface, the window background copied in Init.
 */
#include "screens/result_picker.h"

#include "app/resources.h"
#include "data/category.h"
#include "data/game.h"
#include "screens/backdrop.h"
#include "screens/logging.h"
#include "screens/screen_fonts.h"
#include "skin/anim_button.h"
#include "skin/cskin.h"

#include <QPainter>

namespace {
constexpr QSize kButtonSize(120, 24);
const QString kDailyTestId = QStringLiteral("dailytest");
// The daily test's name in the string library.
constexpr int kDailyTestName = 4001;
} // namespace

// The entries' captions are the categories' and games' own names and the daily test's name
// from the string library.
ctlResultPicker::ctlResultPicker(colCategory& categories, colGame& games, const CResource& strings,
                                 CSkin& skin, const Backdrop& backdrop, QWidget* parent)
    : QWidget(parent), m_categories(categories), m_games(games), m_strings(strings), m_skin(skin),
      m_backdrop(backdrop)
{
    // Width of both columns, 125 + 120 = 245 pixels; height of eight rows of 27 pixels, 216.
    resize(kGameColumnLeft + kButtonSize.width(), 8 * kRowStep);
}

void ctlResultPicker::Init()
{
    m_surface = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    // Cleared first so the backdrop's own transparency shows through where it has no pixels.
    m_surface.fill(Qt::transparent);
    {
        QPainter painter(&m_surface);
        painter.drawImage(0, 0, m_backdrop.WindowSurface(geometry()));
    }
    LoadFrameSet(m_frames, m_skin.Folder(), QStringLiteral("Button120"), &m_skin.Pictures());

    // The old highlighted category is unmarked before the index is reset, since its button may be
    // reused.
    if (m_selectedCat >= 0 && m_selectedCat < m_catButtons.size())
        m_catButtons.at(m_selectedCat)->SetClicked(false);
    m_selectedCat = -1;
    m_catCount = 0;
    m_catEntries.clear();
    m_dailyCategoryKey.clear();
    for (const colCategory::Ptr& category : m_categories) {
        const QString id = QString::number(category->Key);
        QString caption;
        // The category named "Core" takes the daily test's caption, and its key is kept so
        // chooseCategory can put the daily test at the head of its entries.
        if (category->Name == u"Core") {
            caption = m_strings.GetString(kDailyTestName);
            m_dailyCategoryKey = id;
        } else {
            caption = category->LocalName();
        }
        addButton(m_catButtons, m_catCount++, false, caption, id);
        m_catEntries.append(category);
    }
    // Buttons left over from an earlier Init with more categories are hidden, not destroyed.
    for (int i = m_catCount; i < m_catButtons.size(); ++i)
        m_catButtons.at(i)->hide();
    if (m_catCount > 0) {
        // Only the look changes; no entries are listed and nothing is emitted until setCatButton
        // or a click.
        m_catButtons.first()->SetClicked(true);
        m_selectedCat = 0;
    }
    update();
}

AnimButton* ctlResultPicker::addButton(QList<AnimButton*>& column, int index, bool gameColumn,
                                       const QString& caption, const QString& id)
{
    // A button is made only for a new row; its click handler captures the row index, which stays
    // valid because a button never changes row.
    if (index >= column.size()) {
        auto* button = new AnimButton(this);
        button->SetVAlign(4);
        button->SetAlign(1);
        button->SetUseAlphaBlend(true);
        button->SetForeColor(gameColumn ? QColor(Qt::white) : QColor(224, 224, 255));
        if (gameColumn)
            connect(button, &AnimButton::Click, this, [this, index] { chooseGame(index); });
        else
            connect(button, &AnimButton::Click, this, [this, index] { chooseCategory(index); });
        column.append(button);
    }
    AnimButton* button = column.at(index);
    button->SetCaption(caption);
    button->SetButtonID(id);
    // Rows are kRowStep apart: row 3 sits at y = 81, in the entry column at x = 125.
    button->setGeometry(gameColumn ? kGameColumnLeft : 0, index * kRowStep, kButtonSize.width(),
                        kButtonSize.height());
    // The face keeps its designed pixel size; a long name is set a little smaller to fit.
    button->SetFont(FittedFont(ScreenFont(QStringLiteral("Arial Narrow"), 10, true), caption,
                               kButtonSize.width() - 6, PixelsOfPoints(7.5)));
    button->show();
    // Pictures and background are set again on each reuse, so a button picks up the frames and
    // surface of the latest Init.
    button->SetPics(m_frames);
    button->GetBackground(m_surface);
    button->SetSticky(true);
    if (gameColumn)
        button->Draw();
    return button;
}

void ctlResultPicker::setCatButton(int index)
{
    chooseCategory(index);
}

void ctlResultPicker::chooseCategory(int index)
{
    if (index < 0 || index >= m_catCount)
        return;
    // The earlier category is unmarked only when it differs, so choosing the same category keeps
    // it marked.
    if (m_selectedCat >= 0 && m_selectedCat != index && m_selectedCat < m_catButtons.size())
        m_catButtons.at(m_selectedCat)->SetClicked(false);
    m_selectedCat = index;
    m_catButtons.at(index)->SetClicked(true);

    // Every entry button is unmarked and hidden before the column is refilled from row 0.
    if (m_selectedGame >= 0)
        m_gameButtons.at(m_selectedGame)->SetClicked(false);
    m_selectedGame = -1;
    for (AnimButton* button : m_gameButtons)
        button->hide();
    m_gameCount = 0;
    const colCategory::Ptr& category = m_catEntries.at(index);
    // The core category's column starts with the daily test, then its games.
    if (QString::number(category->Key) == m_dailyCategoryKey)
        addButton(m_gameButtons, m_gameCount++, true, m_strings.GetString(kDailyTestName),
                  kDailyTestId);
    for (const colGame::Ptr& game : category->Games(m_games))
        addButton(m_gameButtons, m_gameCount++, true, game->Name(), QString::number(game->Key));

    // A category without entries chooses nothing: the chart keeps what it showed.
    if (m_gameCount == 0) {
        qCDebug(lcScreens) << "result picker: category" << category->Name << "has no entries";
        return;
    }
    // Choosing the first entry emits ResultChosen, so picking a category also changes the chart.
    chooseGame(0);
}

void ctlResultPicker::chooseGame(int index)
{
    if (index < 0 || index >= m_gameCount)
        return;
    if (m_selectedGame >= 0 && m_selectedGame != index)
        m_gameButtons.at(m_selectedGame)->SetClicked(false);
    m_selectedGame = index;
    m_gameButtons.at(index)->SetClicked(true);
    // The button id is a game key in decimal or "dailytest", the form the progress chart's
    // showResults takes.
    emit ResultChosen(m_gameButtons.at(index)->ButtonID());
}

void ctlResultPicker::paintEvent(QPaintEvent*)
{
    if (m_surface.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_surface);
}
