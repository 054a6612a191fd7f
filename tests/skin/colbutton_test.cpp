/*
 * Tests colButton, which reads one Skin.ini section per BuildFromIni call into AnimButton widgets
 * kept in a shared ButtonPool and FrameSetPool, along with the free helpers GameButtonId and
 * SkinCaption. Each fixture test writes an ini with makeSkin, may add picture files with
 * writeFrames, and then builds one or more sections. Buttons from successive builds add up in one
 * set: Item counts from 1, while the pool counts from 0. Errors are not thrown from building; they
 * go to the RecordingPlainBox, whose shown list the tests count and search. makeSkin must run
 * first, because writeFrames and build both use the dir and skin it sets.
 */
#include "app/app_error.h"
#include "app/resources.h"
#include "fixtures.h"
#include "skin/colbutton.h"
#include "skin/cskin.h"
#include "skin/screen_info.h"
#include "support/program_folder.h"
#include "support/recording_plain_box.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A skin folder with the given Skin.ini, a window, its pools and one colButton.
struct ButtonSetFixture : testing::Test {
    ProgramFolder folder;
    FixedScreenInfo screen;
    QWidget window;
    // Every built button lands in this pool, parented on the window, so tests can compare set
    // positions with pool positions.
    ButtonPool buttons{&window};
    FrameSetPool images;
    RecordingPlainBox box;
    // Building reports errors to box, and each message starts with this name and ": ", as the
    // second test checks.
    colButton set{box, QStringLiteral("Trellis Test")};
    // Replaced on each makeSkin call, so a test should call it once and put all of its sections in
    // that one ini.
    std::unique_ptr<CSkin> skin;
    QString dir;

    void makeSkin(const QByteArray& ini)
    {
        // writeFrames and the tests append file names straight onto dir, so later paths depend on
        // the form WriteSkin returns.
        dir = fixtures::WriteSkin(folder, QStringLiteral("S"), ini);
        skin = std::make_unique<CSkin>(folder.filePath(QStringLiteral("skins")), screen);
        skin->SetName(QStringLiteral("S"));
    }

    void writeFrames(const QString& base, const QString& extension, const QColor& colour,
                     int anims = 0)
    {
        // Writes the four state pictures as base, state and extension joined, for example
        // "Dailynormal.gif".
        for (const char* state : {"normal", "hover", "clicked", "disabled"})
            fixtures::Write(dir + base + QLatin1String(state) + extension,
                            fixtures::ButtonPicture(40, 20, colour));
        // Frame numbers are padded to two digits, so i = 1 writes "anim01", giving names such as
        // "Exitanim01.gif".
        for (int i = 1; i <= anims; ++i)
            fixtures::Write(dir + base + QStringLiteral("anim%1").arg(i, 2, 10, QLatin1Char('0')) +
                                extension,
                            fixtures::ButtonPicture(40, 20, colour));
    }

    void build(const QString& section, const ButtonCategory* cat = nullptr)
    {
        // A null category builds a plain section, where the id and caption come from the ini line
        // itself.
        set.BuildFromIni(*skin, section, &window, buttons, images, dir, cat);
    }
};

TEST_F(ButtonSetFixture, PlainSectionStopsAtTheFirstMissingButton)
{
    // Button1's caption has spaces around it that get trimmed, and Button2 has an extra seventh
    // field that is ignored. Button3 is absent, so Button4 is never read and no error is shown.
    makeSkin("[MainMenu]\r\nButton1=Daily,10,20,200,40,  Daily Test  \r\n"
             "Button2=Practice,10,70,200,40,Practice,extra\r\nButton4=Help,1,2,3,4,Help\r\n");
    build(QStringLiteral("MainMenu"));
    ASSERT_EQ(set.Count(), 2);
    AnimButton* daily = set.Item(1);
    EXPECT_EQ(daily->ButtonID(), QStringLiteral("Daily"));
    EXPECT_EQ(daily->geometry(), QRect(10, 20, 200, 40));
    EXPECT_EQ(daily->Caption(), QStringLiteral("Daily Test"));
    EXPECT_EQ(daily->GroupName(), QStringLiteral("MainMenu"));
    EXPECT_EQ(set.Item(2)->Caption(), QStringLiteral("Practice"));
    // Lookup by id ignores case.
    EXPECT_EQ(set.Item(QStringLiteral("DAILY")), daily);
    // Button returns null for an unknown id, while Item throws AppError for it and for a number
    // past Count.
    EXPECT_EQ(set.Button(QStringLiteral("help")), nullptr);
    EXPECT_THROW(set.Item(QStringLiteral("help")), AppError);
    EXPECT_THROW(set.Item(3), AppError);
    // Button n of the set is pool element n - 1; the section ends enabled and hidden.
    for (int n = 1; n <= 2; ++n) {
        EXPECT_EQ(set.Item(n), buttons.At(n - 1));
        EXPECT_TRUE(set.Item(n)->Enabled());
        EXPECT_TRUE(set.Item(n)->isHidden());
    }
    EXPECT_TRUE(box.shown.isEmpty());
}

TEST_F(ButtonSetFixture, AFailureShowsTheBoxAndStopsOnlyThatSection)
{
    // In Broken, Button2 has five fields and no caption. In Numbers, the y value "x" is not a
    // number.
    makeSkin("[MainMenu]\r\nButton1=Daily,10,20,200,40,Daily\r\n"
             "[Broken]\r\nButton1=Progress,1,1,10,10,P\r\nButton2=Daily,10,20,200,40\r\n"
             "Button3=Help,1,1,10,10,H\r\n"
             "[Numbers]\r\nButton1=Exit,1,x,10,10,E\r\n");
    build(QStringLiteral("MainMenu"));
    // An empty group name applies to every button, so Daily is disabled before Broken fails.
    set.GroupEnabled(QString(), false);
    build(QStringLiteral("Broken"));
    // Broken keeps Progress, fails at Button2, and never reaches Help: one box, and the count goes
    // from 1 to 2.
    ASSERT_EQ(box.shown.size(), 1);
    EXPECT_TRUE(box.shown[0].startsWith(QStringLiteral("Trellis Test: ")))
        << box.shown[0].toStdString();
    EXPECT_TRUE(box.shown[0].contains(QStringLiteral("Button2"))) << box.shown[0].toStdString();
    EXPECT_EQ(set.Count(), 2);
    EXPECT_EQ(set.Button(QStringLiteral("Help")), nullptr);
    // No final enabling after a failure.
    EXPECT_FALSE(set.Item(QStringLiteral("Daily"))->Enabled());

    // The bad number fails Numbers' only button, adding a second box and no button.
    build(QStringLiteral("Numbers"));
    EXPECT_EQ(box.shown.size(), 2);
    EXPECT_EQ(set.Count(), 2);
}

TEST_F(ButtonSetFixture, CategorySectionsPlaceTheCategorysGames)
{
    // Core has five ini lines but only three games, and Fun has five games but only two lines. The
    // "x" ids and the caption "ignored" are replaced by the category's values.
    makeSkin(
        "[Core]\r\nButton1=x,10,10,100,30\r\nButton2=x,10,50,100,30\r\nButton3=x,10,90,100,30\r\n"
        "Button4=x,10,130,100,30\r\nButton5=x,10,170,100,30\r\n"
        "[Fun]\r\nButton1=,300,10,100,30,ignored\r\nButton2=,300,50,100,30\r\n");
    const ButtonCategory core{QStringLiteral("Core"),
                              {{QStringLiteral("Memory"), QStringLiteral("Memory Match")},
                               {QStringLiteral("Speed"), QStringLiteral("Speed Sort")},
                               {QStringLiteral("Words"), QStringLiteral("Word Hunt")}}};
    const ButtonCategory fun{QStringLiteral("Fun"),
                             {{QStringLiteral("A"), QStringLiteral("a")},
                              {QStringLiteral("B"), QStringLiteral("b")},
                              {QStringLiteral("C"), QStringLiteral("c")},
                              {QStringLiteral("D"), QStringLiteral("d")},
                              {QStringLiteral("E"), QStringLiteral("e")}}};
    build(QStringLiteral("Core"), &core);
    // One button per game while both the game and the ini line exist: min(5, 3) = 3 for Core, then
    // min(2, 5) = 2 for Fun, with no box for running out of lines.
    EXPECT_EQ(set.Count(), 3);
    build(QStringLiteral("Fun"), &fun);
    ASSERT_EQ(set.Count(), 5);
    EXPECT_TRUE(box.shown.isEmpty());
    AnimButton* words = set.Item(3);
    EXPECT_EQ(words->ButtonID(), QStringLiteral("Words"));
    EXPECT_EQ(words->Caption(), QStringLiteral("Word Hunt"));
    EXPECT_EQ(words->GroupName(), QStringLiteral("Core"));
    // The game id and name come from the category, and the geometry comes from the matching ini
    // line: the third game takes Button3's rectangle.
    EXPECT_EQ(words->geometry(), QRect(10, 90, 100, 30));
    EXPECT_EQ(set.Item(5)->Caption(), QStringLiteral("b"));
}

TEST_F(ButtonSetFixture, TheSameGameInTwoCategoriesStopsTheSecond)
{
    makeSkin("[Core]\r\nButton1=x,1,1,10,10\r\nButton2=x,1,1,10,10\r\n"
             "[Fun]\r\nButton1=x,1,1,10,10\r\nButton2=x,1,1,10,10\r\nButton3=x,1,1,10,10\r\n");
    const ButtonCategory core{QStringLiteral("Core"),
                              {{QStringLiteral("A"), {}}, {QStringLiteral("B"), {}}}};
    // "b" in Fun collides with "B" from Core, because ids are compared without case.
    const ButtonCategory fun{
        QStringLiteral("Fun"),
        {{QStringLiteral("C"), {}}, {QStringLiteral("b"), {}}, {QStringLiteral("D"), {}}}};
    build(QStringLiteral("Core"), &core);
    build(QStringLiteral("Fun"), &fun);
    ASSERT_EQ(box.shown.size(), 1);
    EXPECT_TRUE(box.shown[0].contains(QStringLiteral("already held")));
    // A, B and C are built; the clash stops Fun before D, and the existing B keeps its Core group.
    EXPECT_EQ(set.Count(), 3);
    EXPECT_EQ(set.Button(QStringLiteral("D")), nullptr);
    EXPECT_EQ(set.Button(QStringLiteral("B"))->GroupName(), QStringLiteral("Core"));
}

TEST(GameButtonId, RemovesLowerCaseSwfOnly)
{
    // Only the lower-case ".swf" is removed, and at every place it occurs: "a.swfb.swf" loses both
    // copies and becomes "ab".
    const std::pair<const char*, const char*> cases[] = {{"Memory.swf", "Memory"},
                                                         {"Memory.SWF", "Memory.SWF"},
                                                         {"a.swfb.swf", "ab"},
                                                         {"Plugin", "Plugin"}};
    for (const auto& [component, id] : cases)
        EXPECT_EQ(GameButtonId(QLatin1String(component)), QLatin1String(id)) << component;
}

TEST_F(ButtonSetFixture, FontFieldGivesFaceSizeColourAndCapitalBBold)
{
    // Each case is one Font value: face, point size, colour in hex, and an optional flag.
    const struct {
        const char* font;
        bool built;
        bool bold;
        QColor colour;
    } cases[] = {
        {"Tahoma,12,FFFFFF,B", true, true, Qt::white},
        {"Tahoma, 12, FFFFFF, b", true, false, Qt::white},
        {"Tahoma,12,0000FF,Bold", true, true, Qt::red},
        {"Tahoma,12,FF0000", true, false, Qt::blue},
        {"Tahoma,12", false, false, {}},
        {"Tahoma,12,white", false, false, {}},
        {"Tahoma,big,FFFFFF", false, false, {}},
        {"", true, false, Qt::black},
    };
    QByteArray ini;
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
        ini += QStringLiteral("[S%1]\r\nFont=%2\r\nButton1=B%1,1,1,10,10,x\r\n")
                   .arg(i)
                   .arg(QLatin1String(cases[i].font))
                   .toUtf8();
    makeSkin(ini);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const auto& c = cases[i];
        // Noting the count before each build ties any new box to this case alone.
        const qsizetype boxes = box.shown.size();
        build(QStringLiteral("S%1").arg(i));
        AnimButton* button = set.Button(QStringLiteral("B%1").arg(i));
        ASSERT_EQ(button != nullptr, c.built) << c.font;
        EXPECT_EQ(box.shown.size(), boxes + (c.built ? 0 : 1)) << c.font;
        if (!button)
            continue;
        EXPECT_EQ(button->Font().bold(), c.bold) << c.font;
        EXPECT_EQ(button->ForeColor(), c.colour) << c.font;
        // The empty case has no face or size to check.
        if (*c.font) {
            EXPECT_EQ(button->Font().family(), QStringLiteral("Tahoma"));
            EXPECT_DOUBLE_EQ(button->Font().pointSizeF(), 12);
        }
    }
}

TEST_F(ButtonSetFixture, FlagsAreOnOnlyForExactlyOneAndNumbersReadTheirPrefix)
{
    const struct {
        const char* value;
        bool on;
        int number;
    } cases[] = {{"1", true, 1}, {"True", false, 0}, {"yes", false, 0},    {"2", false, 2},
                 {"", false, 0}, {"1x", false, 1},   {"250ms", false, 250}};
    QByteArray ini;
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
        ini +=
            QStringLiteral("[S%1]\r\nShowCaption=%2\r\nSticky=%2\r\nWordWrap=%2\r\nCaptionY=%2\r\n"
                           "FrameDelay=%2\r\nButton1=B%1,1,1,10,10,x\r\n")
                .arg(i)
                .arg(QLatin1String(cases[i].value))
                .toUtf8();
    makeSkin(ini);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        build(QStringLiteral("S%1").arg(i));
        const AnimButton* button = set.Item(QStringLiteral("B%1").arg(i));
        const auto& c = cases[i];
        EXPECT_EQ(button->ShowCaption(), c.on) << c.value;
        EXPECT_EQ(button->Sticky(), c.on) << c.value;
        EXPECT_EQ(button->WordWrap(), c.on) << c.value;
        EXPECT_EQ(button->CaptionY(), c.number) << c.value;
        EXPECT_EQ(button->FrameDelay(), c.number) << c.value;
    }
}

TEST_F(ButtonSetFixture, AlphaSectionsFallBackToDefaultGameButAnimateUnderTheirOwnId)
{
    // AlphaBlend=1 makes Core look for .tif pictures, and the Plain section, without it, looks for
    // .gif.
    makeSkin("[Core]\r\nAlphaBlend=1\r\nButton1=x,0,0,40,20\r\nButton2=x,0,30,40,20\r\n"
             "[Plain]\r\nButton1=Exit,0,60,40,20,Exit\r\nButton2=Other,0,90,40,20,O\r\n");
    writeFrames(QStringLiteral("DefaultGame"), QStringLiteral(".tif"), Qt::darkCyan, 3);
    writeFrames(QStringLiteral("Memory"), QStringLiteral(".tif"), Qt::yellow);
    fixtures::Write(dir + QStringLiteral("Memoryanim01.tif"),
                    fixtures::ButtonPicture(40, 20, Qt::red));
    fixtures::Write(dir + QStringLiteral("Memoryanim02.tif"),
                    fixtures::ButtonPicture(40, 20, Qt::red));
    // With its normal picture gone, Memory cannot use its own set and falls back to the
    // DefaultGame pictures.
    QFile::remove(dir + QStringLiteral("Memorynormal.tif"));
    writeFrames(QStringLiteral("Speed"), QStringLiteral(".tif"), Qt::magenta);
    writeFrames(QStringLiteral("Exit"), QStringLiteral(".gif"), Qt::green, 1);
    const ButtonCategory core{QStringLiteral("Core"),
                              {{QStringLiteral("Memory"), QStringLiteral("M")},
                               {QStringLiteral("Speed"), QStringLiteral("S")}}};
    build(QStringLiteral("Core"), &core);
    ASSERT_EQ(set.Count(), 2);
    // Building decoded the skin's three button pictures and each set's first picture; the
    // others wait until they are drawn.
    EXPECT_EQ(skin->DecodeCount(), 3 + 2);
    AnimButton* memory = set.Item(QStringLiteral("Memory"));
    EXPECT_TRUE(memory->UseAlphaBlend());
    // Memory animates with its own two red frames, not DefaultGame's three, while showing
    // DefaultGame's dark cyan.
    EXPECT_EQ(memory->AnimFrameCount(), 2);
    memory->Draw();
    EXPECT_EQ(memory->Surface().pixelColor(20, 10), QColor(Qt::darkCyan));
    AnimButton* speed = set.Item(QStringLiteral("Speed"));
    speed->Draw();
    // Speed has a full set and no frames, so it draws its own magenta with no animation.
    EXPECT_EQ(speed->AnimFrameCount(), 0);
    EXPECT_EQ(speed->Surface().pixelColor(20, 10), QColor(Qt::magenta));

    // Without AlphaBlend: GIF pictures, no default set.
    build(QStringLiteral("Plain"));
    ASSERT_EQ(set.Count(), 4);
    EXPECT_FALSE(set.Item(QStringLiteral("Exit"))->UseAlphaBlend());
    EXPECT_EQ(set.Item(QStringLiteral("Exit"))->AnimFrameCount(), 1);
    // Other's pictures are missing, which leaves an empty frame set without failing the section.
    EXPECT_EQ(images.At(3).Count(), 0); // the plain Other button found no .gif pictures
    // Reading every stored picture decodes the ones building left for later, so the final count
    // covers all files.
    for (int set = 0; set < 4; ++set)
        for (int position = 1; position <= images.At(set).Count(); ++position)
            EXPECT_FALSE(images.At(set).Picture(position).isNull()) << set << " " << position;
    // Every file decoded once: the DefaultGame pictures once for the whole set.
    EXPECT_EQ(skin->DecodeCount(), 3 + 4 + 2 + 4 + 5);
}

TEST_F(ButtonSetFixture, GroupOperationsMatchGroupNamesExactly)
{
    makeSkin("[MainMenu]\r\nButton1=Daily,1,1,10,10,D\r\nButton2=Practice,1,1,10,10,P\r\n"
             "[CommonOptions]\r\nButton1=exit,1,1,10,10,E\r\n");
    writeFrames(QStringLiteral("Daily"), QStringLiteral(".gif"), Qt::blue);
    build(QStringLiteral("MainMenu"));
    build(QStringLiteral("CommonOptions"));
    window.show();
    // Group names are matched with case, so "mainmenu" shows no button.
    set.GroupVisible(QStringLiteral("mainmenu"), true);
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(set.Item(n)->isHidden()) << n;
    set.GroupVisible(QStringLiteral("MainMenu"), true);
    EXPECT_FALSE(set.Item(1)->isHidden());
    EXPECT_FALSE(set.Item(2)->isHidden());
    EXPECT_TRUE(set.Item(3)->isHidden());
    // Only the MainMenu buttons become clicked; the exit button in CommonOptions does not.
    set.GroupClicked(QStringLiteral("MainMenu"), true);
    EXPECT_TRUE(set.Item(1)->Clicked());
    EXPECT_FALSE(set.Item(3)->Clicked());
    set.GroupEnabled(QString(), false);
    for (int n = 1; n <= 3; ++n)
        EXPECT_FALSE(set.Item(n)->Enabled()) << n;
    // Takes each button's background from the window; Daily, which has pictures, reports one
    // afterwards.
    set.GetBackground(&window);
    EXPECT_TRUE(set.Item(1)->HasBackground());
    // Terminate empties the set, so Count drops to 0.
    set.Terminate();
    EXPECT_EQ(set.Count(), 0);
}

// A caption "#<id>" is the string library's text of that id; a caption that names no id, an id
// the library lacks, and any caption without a library show as written.
TEST_F(ButtonSetFixture, CaptionsNamingAStringIdReadTheLibrary)
{
    CResource french;
    french.SetLibraryFilePath(folder.copyFromStage(QStringLiteral("FR.dll")));
    ASSERT_TRUE(french.IsOpen());
    const struct {
        const char* written;
        const CResource* strings;
        const char* shown;
    } cases[] = {
        {"#4001", &french, "Test du jour"},
        {"#4022", &french, "Mes progrès"},
        {"#9999", &french, "#9999"},   // an id the library lacks
        {"#0", &french, "#0"},         // below the first id
        {"#99999", &french, "#99999"}, // beyond the last
        {"#4001a", &french, "#4001a"},
        {"#+4001", &french, "#+4001"},
        {"#", &french, "#"},
        {"Daily Test", &french, "Daily Test"},
        {"#4001", nullptr, "#4001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SkinCaption(QString::fromUtf8(c.written), c.strings), QString::fromUtf8(c.shown))
            << c.written;

    // The caption " #4001 " is trimmed before lookup. "#77" is not in the library and stays as
    // written without a box.
    makeSkin("[MainMenu]\r\nButton1=Daily,10,20,200,40, #4001 \r\nButton2=Help,1,2,3,4,#77\r\n");
    // The third argument gives the set a string library, which BuildFromIni uses for "#" captions.
    colButton translated(box, QStringLiteral("Trellis Test"), &french);
    translated.BuildFromIni(*skin, QStringLiteral("MainMenu"), &window, buttons, images, dir);
    ASSERT_EQ(translated.Count(), 2);
    EXPECT_EQ(translated.Item(1)->Caption(), QStringLiteral("Test du jour"));
    EXPECT_EQ(translated.Item(2)->Caption(), QStringLiteral("#77"));
    EXPECT_TRUE(box.shown.isEmpty());
}

} // namespace
