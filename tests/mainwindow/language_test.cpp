// The program in French: with Language=FR in Settings.ini the texts that stayed English before
// (the player list's title, the menu's tiles and round buttons, the chart's title, the help
// pages, the program's own messages) come from the French library and help.

#include "app/ini.h"
#include "main_window_fixture.h"
#include "platform/help_viewer.h"
#include "screens/player_list.h"
#include "screens/progress_chart.h"
#include "screens/result_picker.h"
#include "skin/anim_button.h"
#include "skin/controls/trans_picture_box.h"

#include <QTest>

namespace {

class FrenchTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        folder.copyFromStage(QStringLiteral("FR.dll"));
        ASSERT_TRUE(WriteIni(QStringLiteral("Settings"), QStringLiteral("Language"),
                             folder.filePath(QStringLiteral("Settings.ini")),
                             QStringLiteral("FR")));
    }
};

TEST_F(FrenchTest, ScreensMenusChartAndHelpAreFrench)
{
    ASSERT_TRUE(start());
    choosePlayer();
    window()->SetGameMode(frmCogwell::PlayerList);
    EXPECT_EQ(window()->playerList()->Instruction()->caption(),
              QStringLiteral("Cliquez sur votre nom pour commencer"));

    window()->SetGameMode(frmCogwell::MainMenu);
    const struct {
        const char* id;
        const char* caption;
    } buttons[] = {
        {"Daily", "Test du jour"},    {"Practice", "Entraînement"}, {"RewardGames", "Jeux bonus"},
        {"Progress", "Mes progrès"},  {"back", "Retour"},           {"help", "Aide"},
        {"SoundOn", "Couper le son"}, {"exit", "Quitter"}};
    for (const auto& b : buttons) {
        ASSERT_NE(button(b.id), nullptr) << b.id;
        EXPECT_EQ(button(b.id)->Caption(), QString::fromUtf8(b.caption)) << b.id;
    }

    window()->SetGameMode(frmCogwell::Progress);
    ASSERT_FALSE(window()->resultPicker()->CategoryButtons().isEmpty());
    EXPECT_EQ(window()->resultPicker()->CategoryButtons().first()->Caption(),
              QStringLiteral("Test du jour"));
    window()->progressChart()->showResults(QStringLiteral("dailytest"));
    EXPECT_EQ(window()->progressChart()->Title()->caption(), QStringLiteral("Test du jour"));

    QTest::keyClick(window(), Qt::Key_F1);
    HelpViewer* help = window()->helpViewer();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->currentPage(), QStringLiteral("Your Progress.htm"));
    EXPECT_EQ(help->pageLanguage(), QStringLiteral("FR"));
    EXPECT_TRUE(help->shownText().contains(QString::fromUtf8("Choisir un graphique")));
    EXPECT_TRUE(help->windowTitle().startsWith(QStringLiteral("Aide")))
        << help->windowTitle().toStdString();
}

// The program's own messages: a screen smaller than every skin is reported in French.
TEST_F(FrenchTest, TheProgramsOwnMessagesAreFrench)
{
    EXPECT_FALSE(start({640, 480}));
    ASSERT_EQ(plainBox.shown.size(), 1);
    EXPECT_EQ(plainBox.shown.first(),
              QString::fromUtf8("Erreur critique: Le programme ne peut pas fonctionner dans cette "
                                "résolution. Augmentez la résolution de votre écran."));
}

} // namespace
