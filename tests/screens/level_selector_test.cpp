// The level selector: lamps lit up to the level, hidden above the game's levels, and a press
// choosing its level at once.
#include "screens/level_selector.h"
#include "screens_fixture.h"

#include <QAccessible>

namespace {

class LevelSelectorTest : public ScreensTest {
protected:
    static QList<bool> lit(const ctlLevelSelector& selector)
    {
        QList<bool> result;
        for (int i = 0; i < ctlLevelSelector::kLevels; ++i)
            result << selector.LevelButton(i)->Clicked();
        return result;
    }
    static QList<bool> shown(const ctlLevelSelector& selector)
    {
        QList<bool> result;
        for (int i = 0; i < ctlLevelSelector::kLevels; ++i)
            result << selector.LevelButton(i)->isVisible();
        return result;
    }
};

TEST_F(LevelSelectorTest, FewerLevelsHideLampsAndBringTheLevelDown)
{
    QWidget window;
    window.resize(skin.Frame().picture().size());
    ctlLevelSelector selector(skin, backdrop, &window);
    selector.move(692, 480);
    window.show();

    selector.SetMaxLevel(5);
    selector.SetLevel(5);
    EXPECT_EQ(lit(selector), QList<bool>({true, true, true, true, true}));
    selector.SetMaxLevel(3);
    EXPECT_EQ(selector.MaxLevel(), 3);
    EXPECT_EQ(selector.Level(), 3);
    EXPECT_EQ(shown(selector), QList<bool>({true, true, true, false, false}));
    EXPECT_EQ(lit(selector), QList<bool>({true, true, true, false, false}));

    // More levels again: the lamps come back, the level stays.
    selector.SetMaxLevel(5);
    EXPECT_EQ(selector.Level(), 3);
    EXPECT_EQ(shown(selector), QList<bool>({true, true, true, true, true}));
    screenshot(selector, QStringLiteral("level_selector"));

    // Moved elsewhere, it shows the window's background of its new place around the strip.
    const QImage& background = skin.Frame().picture();
    for (const QPoint at : {QPoint(692, 480), QPoint(100, 40)}) {
        selector.move(at);
        const QImage shownNow = selector.grab().toImage();
        EXPECT_EQ(shownNow.pixel(1, 1), background.pixel(at + QPoint(1, 1)));
        EXPECT_EQ(shownNow.pixel(242, 42), background.pixel(at + QPoint(242, 42)));
    }
}

TEST_F(LevelSelectorTest, PressingALampChoosesItsLevelAtOnce)
{
    QWidget window;
    window.resize(skin.Frame().picture().size());
    ctlLevelSelector selector(skin, backdrop, &window);
    selector.move(692, 480);
    window.show();
    selector.SetMaxLevel(5);
    selector.SetLevel(4);
    QSignalSpy chosen(&selector, &ctlLevelSelector::LevelChosen);

    AnimButton* second = selector.LevelButton(1);
    QTest::mousePress(second, Qt::LeftButton, {}, second->rect().center());
    // Chosen on the press, before the button's click arrives.
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 2);
    EXPECT_EQ(selector.Level(), 2);
    EXPECT_EQ(lit(selector), QList<bool>({true, true, false, false, false}));
    QSignalSpy clicked(second, &AnimButton::Click);
    ASSERT_TRUE(clicked.wait(2000));
    EXPECT_EQ(lit(selector), QList<bool>({true, true, false, false, false}));

    // A disabled selector (the daily test's fixed level) takes no presses.
    selector.setEnabled(false);
    AnimButton* fifth = selector.LevelButton(4);
    QTest::mousePress(fifth, Qt::LeftButton, {}, fifth->rect().center());
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_EQ(selector.Level(), 2);
}

// A screen reader sees a group of radio buttons, "Level 1" to the game's levels, the chosen one
// checked; pressing one through its action chooses it.
TEST_F(LevelSelectorTest, AssistiveTechnologySeesRadioButtonsNamedByLevel)
{
    QWidget window;
    ctlLevelSelector selector(skin, backdrop, &window);
    window.show();
    selector.SetLevelWord(QStringLiteral("Niveau"));
    selector.SetMaxLevel(3);
    selector.SetLevel(2);
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(&selector);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    EXPECT_EQ(group->text(QAccessible::Name), QStringLiteral("Niveau"));
    QStringList names;
    QList<bool> checked;
    for (int i = 0; i < 3; ++i) {
        QAccessibleInterface* lamp = QAccessible::queryAccessibleInterface(selector.LevelButton(i));
        ASSERT_NE(lamp, nullptr);
        EXPECT_EQ(lamp->role(), QAccessible::RadioButton);
        EXPECT_TRUE(lamp->state().checkable);
        names.append(lamp->text(QAccessible::Name));
        checked.append(bool(lamp->state().checked));
    }
    EXPECT_EQ(names, (QStringList{"Niveau 1", "Niveau 2", "Niveau 3"}));
    EXPECT_EQ(checked, (QList<bool>{false, true, false}));

    QSignalSpy chosen(&selector, &ctlLevelSelector::LevelChosen);
    QAccessibleInterface* third = QAccessible::queryAccessibleInterface(selector.LevelButton(2));
    third->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 3);
    EXPECT_TRUE(third->state().checked);
}

} // namespace
