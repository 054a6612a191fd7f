#pragma once

#include "skin/frame_set.h"

#include <QImage>
#include <QList>
#include <QWidget>
#include <memory>

class AnimButton;
class Backdrop;
class CCategory;
class CResource;
class CSkin;
class colCategory;
class colGame;

// The chooser beside the progress chart: one column of category buttons, and a second column
// with the entries of the chosen category (its games, led by the daily test for the core
// category). Choosing an entry raises ResultChosen with the entry's identifier: a game's key in
// decimal, or "dailytest". Buttons are made as needed and never destroyed; surplus ones hide.
class ctlResultPicker : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowStep = 27;
    static constexpr int kGameColumnLeft = 125;

    ctlResultPicker(colCategory& categories, colGame& games, const CResource& strings, CSkin& skin,
                    const Backdrop& backdrop, QWidget* parent);

    // (Re)builds the category column from the categories and the skin's "Button120" pictures,
    // over the main window's background behind the control; the first category looks selected.
    void Init();
    // Chooses category button index as if it had been clicked: its entries fill the second
    // column and the first of them is chosen.
    void setCatButton(int index);

    // The buttons made so far (visible or not), for the window's tests and layout.
    const QList<AnimButton*>& CategoryButtons() const { return m_catButtons; }
    const QList<AnimButton*>& GameButtons() const { return m_gameButtons; }
    // The daily-test category's key in decimal, empty when there is no category "Core".
    const QString& DailyTestCategoryKey() const { return m_dailyCategoryKey; }

signals:
    void ResultChosen(const QString& buttonId);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AnimButton* addButton(QList<AnimButton*>& column, int index, bool gameColumn,
                          const QString& caption, const QString& id);
    void chooseCategory(int index);
    void chooseGame(int index);

    colCategory& m_categories;
    colGame& m_games;
    const CResource& m_strings;
    CSkin& m_skin;
    const Backdrop& m_backdrop;

    FrameSet m_frames;
    QImage m_surface;
    QList<AnimButton*> m_catButtons;
    QList<AnimButton*> m_gameButtons;
    int m_catCount = 0;  // category buttons in use
    int m_gameCount = 0; // game buttons in use
    int m_selectedCat = -1;
    int m_selectedGame = -1;
    QString m_dailyCategoryKey;
    QList<std::shared_ptr<CCategory>> m_catEntries; // the category of each category button
};
