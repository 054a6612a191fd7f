#include "app/app_error.h"
#include "app/ini.h"
#include "fixtures.h"
#include "skin/colskin.h"
#include "skin/cskin.h"
#include "skin/screen_info.h"
#include "support/odd_files.h"
#include "support/program_folder.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QByteArray minimumSize(int x, int y)
{
    return QStringLiteral("[Graphics]\r\nMinX=%1\r\nMinY=%2\r\n").arg(x).arg(y).toUtf8();
}

QStringList names(const colSkin& skins)
{
    QStringList result;
    for (const auto& skin : skins)
        result << skin->Name();
    return result;
}

TEST(colSkin, KeepsOnlySkinsThatFitAndLoad)
{
    ProgramFolder folder;
    fixtures::WriteSkin(folder, QStringLiteral("Small"), minimumSize(800, 600));
    fixtures::WriteSkin(folder, QStringLiteral("Wide"), minimumSize(1280, 600));
    fixtures::WriteSkin(folder, QStringLiteral("BadNumber"), "[Position]\r\nGameAreaLeft=abc\r\n");
    const QString noSelected = fixtures::WriteSkin(folder, QStringLiteral("NoSelected"), "");
    QFile::remove(noSelected + QStringLiteral("ButtonSelected.gif"));
    fixtures::WriteSkin(folder, QStringLiteral(".Hidden"), "");
    folder.write(QStringLiteral("skins/readme.txt"), "not a skin");

    const FixedScreenInfo screen({1024, 768});
    colSkin skins(folder.filePath(QStringLiteral("skins")), screen);
    EXPECT_EQ(names(skins), QStringList{QStringLiteral("Small")});
    // The dot entry was skipped without being read: nothing was written into its Skin.ini.
    QFile hidden(folder.filePath(QStringLiteral("skins/.Hidden/Skin.ini")));
    ASSERT_TRUE(hidden.open(QIODevice::ReadOnly));
    EXPECT_TRUE(hidden.readAll().isEmpty());

    // Whatever the setting says, only a usable skin can be chosen; case does not matter.
    EXPECT_EQ(ChooseSkin(skins, QStringLiteral("Wide"))->Name(), QStringLiteral("Small"));
    EXPECT_EQ(ChooseSkin(skins, QStringLiteral("sMALL")), &skins.Item(1));
    EXPECT_EQ(&skins.Item(QStringLiteral("small")), &skins.Item(1));
    EXPECT_THROW(skins.Item(QStringLiteral("Wide")), AppError);
    EXPECT_THROW(skins.Item(2), AppError);

    colSkin large(folder.filePath(QStringLiteral("skins")), FixedScreenInfo({1280, 1024}));
    EXPECT_EQ(large.Count(), 2);
    EXPECT_EQ(ChooseSkin(large, QStringLiteral("wide"))->Name(), QStringLiteral("Wide"));
    EXPECT_EQ(ChooseSkin(large, QStringLiteral("Nothing")), &large.Item(1));

    colSkin none(folder.filePath(QStringLiteral("noskins")), screen);
    EXPECT_EQ(ChooseSkin(none, QStringLiteral("Small")), nullptr);
}

// Finding the skins that fit the screen reads Skin.ini values only: a skin that is not chosen
// decodes no picture (a large one costs its memory for the whole run). The chosen skin's button
// pictures are decoded when it is chosen, and a chosen skin whose pictures do not load gives way
// to the next.
TEST(colSkin, OnlyTheChosenSkinDecodesItsPictures)
{
    ProgramFolder folder;
    fixtures::WriteSkin(folder, QStringLiteral("Meadow"), minimumSize(800, 600));
    fixtures::WriteSkin(folder, QStringLiteral("Unused"), minimumSize(800, 600));
    const QString broken = fixtures::WriteSkin(folder, QStringLiteral("Broken"), "");
    folder.write(QStringLiteral("skins/Broken/ButtonHighlight.gif"), "not a picture");

    const FixedScreenInfo screen({1024, 768});
    colSkin skins(folder.filePath(QStringLiteral("skins")), screen);
    ASSERT_EQ(skins.Count(), 3);
    for (const auto& skin : skins)
        EXPECT_EQ(skin->DecodeCount(), 0) << skin->Name().toStdString();

    CSkin* chosen = ChooseSkin(skins, QStringLiteral("meadow"));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->Name(), QStringLiteral("Meadow"));
    EXPECT_EQ(chosen->DecodeCount(), 3);
    EXPECT_FALSE(chosen->ButtonSelected().isNull());
    EXPECT_EQ(skins.Item(QStringLiteral("Unused")).DecodeCount(), 0);
    EXPECT_EQ(skins.Item(QStringLiteral("Broken")).DecodeCount(), 0);

    // The setting names a skin whose pictures are broken: it is dropped and another is chosen.
    CSkin* fallback = ChooseSkin(skins, QStringLiteral("Broken"));
    ASSERT_TRUE(fallback);
    EXPECT_NE(fallback->Name(), QStringLiteral("Broken"));
    EXPECT_FALSE(skins.Find(QStringLiteral("Broken")));
    EXPECT_EQ(skins.Count(), 2);
}

// Something other than a file of a sensible size as a skin's Skin.ini or as one of its button
// pictures: that skin is refused (at once, not waited on) and the others are found as before.
TEST(colSkin, SkinWithOddFilesIsRefusedAndTheOthersStay)
{
    for (const char* file : {"Skin.ini", "ButtonBackground.gif"}) {
        for (const oddfiles::Kind& kind : oddfiles::Kinds()) {
            SCOPED_TRACE(std::string(file) + " as " + kind.name);
            ProgramFolder folder;
            fixtures::WriteSkin(folder, QStringLiteral("Good"), minimumSize(800, 600));
            const QString odd = fixtures::WriteSkin(folder, QStringLiteral("Odd"), "");
            QFile::remove(odd + QLatin1String(file));
            ASSERT_TRUE(oddfiles::Make(kind, odd + QLatin1String(file), 257 * 1024 * 1024));

            colSkin skins(folder.filePath(QStringLiteral("skins")), FixedScreenInfo({1024, 768}));
            CSkin* chosen = ChooseSkin(skins, QStringLiteral("Odd"));
            ASSERT_TRUE(chosen);
            EXPECT_EQ(chosen->Name(), QStringLiteral("Good"));
            EXPECT_EQ(names(skins), QStringList{QStringLiteral("Good")});
        }
    }
}

// A default written back into Skin.ini never goes through a link in its place: the file it
// points at, outside the program's folders, is left as it was; the skin still loads with the
// values read through the link and the defaults for the rest.
TEST(CSkin, DefaultsAreNotWrittenThroughALinkedSkinIni)
{
    ProgramFolder outside;
    const QByteArray outsideText = "[Graphics]\r\nMinX=640\r\n";
    const QString target = outside.write(QStringLiteral("elsewhere.txt"), outsideText);
    ProgramFolder folder;
    const QString dir = fixtures::WriteSkin(folder, QStringLiteral("Linked"), "");
    QFile::remove(dir + QStringLiteral("Skin.ini"));
    ASSERT_TRUE(QFile::link(target, dir + QStringLiteral("Skin.ini")));

    const FixedScreenInfo screen({1024, 768});
    colSkin skins(folder.filePath(QStringLiteral("skins")), screen);
    CSkin* skin = ChooseSkin(skins, QStringLiteral("Linked"));
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->MinScreenWidth(), 640);
    EXPECT_EQ(skin->TitleFontName(), QStringLiteral("Times New Roman"));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), outsideText);
    EXPECT_TRUE(QFileInfo(dir + QStringLiteral("Skin.ini")).isSymLink());
}

TEST(CSkin, ReadsSettingsInOrderAndWritesDefaultsBack)
{
    ProgramFolder folder;
    const QString dir = fixtures::WriteSkin(
        folder, QStringLiteral("Meadow"),
        "[font]\r\nColour=FFFF\r\n[Position]\r\nGameAreaLeft=12.5\r\nGameAreaTop=13.5\r\n"
        "MenuTop=7\r\n[Graphics]\r\nMinX=640\r\n");
    const FixedScreenInfo screen;
    CSkin skin(folder.filePath(QStringLiteral("skins")), screen);
    skin.SetName(QStringLiteral("meadow"));
    EXPECT_EQ(skin.Folder(), dir);
    EXPECT_EQ(skin.FontColour(), -1);
    EXPECT_EQ(skin.GameAreaLeft(), 12);
    EXPECT_EQ(skin.GameAreaTop(), 14);
    EXPECT_EQ(skin.GameAreaWidth(), 0);
    EXPECT_EQ(skin.MenuTop(), 7);
    EXPECT_EQ(skin.MinScreenWidth(), 640);
    EXPECT_EQ(skin.TitleFontName(), QStringLiteral("Times New Roman"));
    const QString ini = dir + QStringLiteral("Skin.ini");
    EXPECT_EQ(ReadIni(QStringLiteral("font"), QStringLiteral("Title"), QString(), ini),
              QStringLiteral("Times New Roman"));
    EXPECT_EQ(ReadIni(QStringLiteral("Graphics"), QStringLiteral("MinY"), QString(), ini),
              QStringLiteral("0"));

    // GetSetting writes nothing; it reads the file once, after the defaults were written back,
    // and again when the skin is set again.
    EXPECT_EQ(skin.GetSetting(QStringLiteral("position"), QStringLiteral("menutop")),
              QStringLiteral("7"));
    EXPECT_TRUE(
        skin.GetSetting(QStringLiteral("Position"), QStringLiteral("PlayerNameLeft")).isEmpty());
    EXPECT_TRUE(
        ReadIni(QStringLiteral("Position"), QStringLiteral("PlayerNameLeft"), QString(), ini)
            .isEmpty());
    WriteIni(QStringLiteral("Position"), QStringLiteral("MenuTop"), ini, QStringLiteral("9"));
    EXPECT_EQ(skin.GetSetting(QStringLiteral("Position"), QStringLiteral("MenuTop")),
              QStringLiteral("7"));
    skin.SetName(QStringLiteral("meadow"));
    EXPECT_EQ(skin.GetSetting(QStringLiteral("Position"), QStringLiteral("MenuTop")),
              QStringLiteral("9"));
}

TEST(CSkin, AFailingValueStopsTheReadingThere)
{
    ProgramFolder folder;
    fixtures::WriteSkin(folder, QStringLiteral("S"),
                        "[Position]\r\nGameAreaLeft=5\r\nGameAreaTop=5\r\n");
    const FixedScreenInfo screen;
    CSkin skin(folder.filePath(QStringLiteral("skins")), screen);
    skin.SetName(QStringLiteral("S"));
    const QString ini = skin.Folder() + QStringLiteral("Skin.ini");
    WriteIni(QStringLiteral("Position"), QStringLiteral("GameAreaLeft"), ini, QStringLiteral("20"));
    WriteIni(QStringLiteral("Position"), QStringLiteral("GameAreaTop"), ini, QStringLiteral("top"));
    WriteIni(QStringLiteral("Position"), QStringLiteral("GameAreaWidth"), ini,
             QStringLiteral("300"));
    EXPECT_THROW(skin.LoadIniFile(), AppError);
    EXPECT_EQ(skin.GameAreaLeft(), 20);
    EXPECT_EQ(skin.GameAreaTop(), 5);
    EXPECT_EQ(skin.GameAreaWidth(), 0);
}

TEST(CSkin, NamedPicturesPreferTiffThenGifThenJpegAndAreKept)
{
    ProgramFolder folder;
    const QString dir = fixtures::WriteSkin(folder, QStringLiteral("S"), "");
    fixtures::Write(dir + QStringLiteral("OnlyJpeg.jpg"), fixtures::Solid(3, 2, Qt::white));
    fixtures::Write(dir + QStringLiteral("Both.gif"), fixtures::Solid(5, 5, Qt::white));
    fixtures::Write(dir + QStringLiteral("Both.tif"), fixtures::Solid(7, 7, Qt::white));
    fixtures::Write(dir + QStringLiteral("GifAndJpeg.GIF"), fixtures::Solid(4, 4, Qt::white));
    fixtures::Write(dir + QStringLiteral("GifAndJpeg.jpg"), fixtures::Solid(6, 6, Qt::white));
    folder.write(QStringLiteral("skins/S/Broken.gif"), "GIF89a broken");
    const FixedScreenInfo screen;
    CSkin skin(folder.filePath(QStringLiteral("skins")), screen);
    skin.SetName(QStringLiteral("S"));

    const std::pair<const char*, QSize> cases[] = {
        {"OnlyJpeg", {3, 2}}, {"both", {7, 7}},    {"GifAndJpeg", {4, 4}},
        {"Broken", {0, 0}},   {"BGPause", {0, 0}},
    };
    for (const auto& [name, size] : cases)
        EXPECT_EQ(skin.Pic(QLatin1String(name)).size(), size) << name;
    EXPECT_EQ(skin.NamedPicture(QStringLiteral("BOTH")).size(), QSize(7, 7));

    // An empty answer is kept: a file added during the run is not picked up.
    fixtures::Write(dir + QStringLiteral("BGPause.gif"), fixtures::Solid(2, 2, Qt::white));
    EXPECT_TRUE(skin.Pic(QStringLiteral("BGPause")).isNull());
}

TEST(CSkin, EachPictureFileIsDecodedOnce)
{
    ProgramFolder folder;
    const QString dir = fixtures::WriteSkin(folder, QStringLiteral("S"), "");
    fixtures::Write(dir + QStringLiteral("bg.jpg"), fixtures::Solid(80, 60, Qt::darkBlue));
    fixtures::Write(dir + QStringLiteral("DialogPicture.gif"), fixtures::Solid(30, 20, Qt::gray));
    fixtures::Write(dir + QStringLiteral("Logo.tif"), fixtures::Solid(8, 8, Qt::gray));
    const FixedScreenInfo screen;
    CSkin skin(folder.filePath(QStringLiteral("skins")), screen);
    skin.SetName(QStringLiteral("S"));
    EXPECT_EQ(skin.DecodeCount(), 3); // the three button pictures
    skin.LoadIniFile();
    EXPECT_EQ(skin.DecodeCount(), 3);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(skin.Frame().Width(), 80);
        EXPECT_EQ(skin.Frame().Height(), 60);
        EXPECT_EQ(skin.DialogPicture().size(), QSize(30, 20));
        EXPECT_EQ(skin.Pic(QStringLiteral("Logo")).size(), QSize(8, 8));
        EXPECT_EQ(skin.Pic(QStringLiteral("logo")).size(), QSize(8, 8));
    }
    EXPECT_EQ(&skin.Frame(), &skin.Frame());
    EXPECT_EQ(skin.DecodeCount(), 6);
}

TEST(CSkin, MissingWholeWindowAndFixedPicturesRaise)
{
    ProgramFolder folder;
    fixtures::WriteSkin(folder, QStringLiteral("S"), "");
    const FixedScreenInfo screen;
    CSkin skin(folder.filePath(QStringLiteral("skins")), screen);
    skin.SetName(QStringLiteral("S"));
    EXPECT_THROW(skin.FrameArea(), AppError);
    // The failed background is kept empty and not tried again.
    EXPECT_EQ(skin.FrameArea().Width(), 0);
    EXPECT_THROW(skin.WideButton(), AppError);
    EXPECT_THROW(skin.WideButton(), AppError);
}

} // namespace
