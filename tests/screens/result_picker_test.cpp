// The result picker over a real catalogue: its category column, the entries of a category, and
// the identifiers it reports.
#include "screens/result_picker.h"
#include "screens_fixture.h"

namespace {

// Builds a catalogue of three categories: Core with two games, Fun with one, and Workout with
// four, which the category file renames.
class ResultPickerTest : public ScreensTest {
protected:
    void SetUp() override
    {
        writeGame(QStringLiteral("sums"), QStringLiteral("Sums"), QStringLiteral("Quick Sums"),
                  QStringLiteral("Core"), 1);
        writeGame(QStringLiteral("words"), QStringLiteral("Words"), QStringLiteral("Word Hunt"),
                  QStringLiteral("Core"), 2);
        writeGame(QStringLiteral("pairs"), QStringLiteral("Pairs"), QStringLiteral("Pairs"),
                  QStringLiteral("Fun"), 1);
        // Workout gets four games, ordered 1 to 4, so it needs more game buttons than Core's two.
        for (int i = 1; i <= 4; ++i)
            writeGame(QStringLiteral("w%1").arg(i), QStringLiteral("W%1").arg(i),
                      QStringLiteral("Workout %1").arg(i), QStringLiteral("Workout"), i);
        // The category file gives Workout the English name Practice, and the category column shows
        // that name.
        folder.write(QStringLiteral("Categories/Workout.ini"), "[EN]\r\nName=Practice\r\n");
        // The catalogue is read once, after every game folder has been written.
        buildCatalogue();
    }
    int keyOf(const QString& id) const { return games->GameByID(id)->Key; }
    // Each visible button becomes caption=identifier@y, for example "Fun=<key>@27", so hidden
    // buttons drop out and the spacing can be checked.
    static QStringList column(const QList<AnimButton*>& buttons)
    {
        QStringList entries;
        for (const AnimButton* button : buttons)
            if (button->isVisible())
                entries << button->Caption() + QLatin1Char('=') + button->ButtonID() +
                               QLatin1Char('@') + QString::number(button->y());
        return entries;
    }
    // Unlike column, this lists hidden buttons as well, so its length is the number of buttons
    // made.
    static QList<bool> clicked(const QList<AnimButton*>& buttons)
    {
        QList<bool> result;
        for (const AnimButton* button : buttons)
            result << button->Clicked();
        return result;
    }
};

TEST_F(ResultPickerTest, CategoriesAndTheirEntriesReportTheirIdentifiers)
{
    QWidget window;
    window.resize(skin.Frame().picture().size());
    ctlResultPicker picker(*categories, *games, strings, skin, backdrop, &window);
    picker.setGeometry(689, 158, 250, 300);
    window.show();
    picker.Init();
    QSignalSpy chosen(&picker, &ctlResultPicker::ResultChosen);

    // Category buttons report their category's key as text, so the expected identifiers are built
    // from those keys.
    const QString core = QString::number(categories->CategoryByName("Core")->Key);
    const QString fun = QString::number(categories->CategoryByName("Fun")->Key);
    const QString workout = QString::number(categories->CategoryByName("Workout")->Key);
    // Core is shown first under the daily test's caption, and the buttons sit 27 pixels apart: 0,
    // 27 and 54.
    EXPECT_EQ(column(picker.CategoryButtons()),
              QStringList({"Daily Test=" + core + "@0", "Fun=" + fun + "@27",
                           "Practice=" + workout + "@54"}));
    EXPECT_EQ(picker.DailyTestCategoryKey(), core);
    EXPECT_EQ(clicked(picker.CategoryButtons()), QList<bool>({true, false, false}));
    EXPECT_TRUE(chosen.isEmpty()); // nothing is chosen until the progress screen asks

    // Entering the progress screen: the daily test leads the core games and is chosen.
    picker.setCatButton(0);
    // With Core selected the daily test leads its games, and setCatButton emits ResultChosen once
    // with the identifier dailytest.
    EXPECT_EQ(column(picker.GameButtons()),
              QStringList({"Daily Test=dailytest@0",
                           QStringLiteral("Quick Sums=%1@27").arg(keyOf("Sums")),
                           QStringLiteral("Word Hunt=%1@54").arg(keyOf("Words"))}));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toString(), "dailytest");
    screenshot(picker, QStringLiteral("result_picker"));

    // A game chosen by hand: reported, and the only one shown as chosen.
    click(picker.GameButtons().at(2));
    // Clicking the third game button reports the Words game's key as an integer.
    ASSERT_EQ(chosen.count(), 2);
    EXPECT_EQ(chosen.at(1).at(0).toInt(), keyOf("Words"));
    EXPECT_EQ(clicked(picker.GameButtons()), QList<bool>({false, false, true}));

    // A larger category makes more buttons, 27 pixels apart; no daily test there.
    click(picker.CategoryButtons().at(2));
    EXPECT_EQ(column(picker.GameButtons()),
              QStringList({QStringLiteral("Workout 1=%1@0").arg(keyOf("W1")),
                           QStringLiteral("Workout 2=%1@27").arg(keyOf("W2")),
                           QStringLiteral("Workout 3=%1@54").arg(keyOf("W3")),
                           QStringLiteral("Workout 4=%1@81").arg(keyOf("W4"))}));
    EXPECT_EQ(clicked(picker.CategoryButtons()), QList<bool>({false, false, true}));
    // Switching category selects its first game, W1, and reports it without a click on a game
    // button.
    EXPECT_EQ(clicked(picker.GameButtons()), QList<bool>({true, false, false, false}));
    ASSERT_EQ(chosen.count(), 3);
    EXPECT_EQ(chosen.at(2).at(0).toInt(), keyOf("W1"));

    // A smaller one hides the surplus.
    click(picker.CategoryButtons().at(1));
    EXPECT_EQ(column(picker.GameButtons()),
              QStringList({QStringLiteral("Pairs=%1@0").arg(keyOf("Pairs"))}));
    // Moving to the one-game category keeps all four buttons and hides the three spare ones, which
    // is why column lists just Pairs.
    EXPECT_EQ(picker.GameButtons().size(), 4);
    ASSERT_EQ(chosen.count(), 4);
    EXPECT_EQ(chosen.at(3).at(0).toInt(), keyOf("Pairs"));
}

} // namespace
