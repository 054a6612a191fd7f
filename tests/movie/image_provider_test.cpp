/*
 * Tests the image providers that hand pictures to movies. InstallMoviePictures registers a skin
 * provider and a program-folder provider on a player's engine. SkinImageProvider answers by skin
 * picture name, and FolderImageProvider answers by a path under one folder. The tests cover
 * pictures drawn in a real movie, names that would reach files outside their folder, and the
 * kMaxMoviePictureSide limit above which a folder picture is not decoded. Each test writes its own
 * files into a fresh ProgramFolder.
 */
#include "movie/image_provider.h"
#include "movie/movie_player.h"
#include "skin/cskin.h"
#include "skin/fixtures.h"
#include "skin/picture.h"
#include "skin/screen_info.h"
#include "support/program_folder.h"

#include <QFile>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Values compared with an Image item's status property, in the order of the enum named beside
// them.
enum ImageStatus { Null, Ready, Loading, Error }; // QQuickImageBase::Status

// Finds a picture item in the loaded movie by its objectName; findChild gives null when no item
// has that name.
QQuickItem* picture(MoviePlayer& player, const char* name)
{
    return player.rootObject()->findChild<QQuickItem*>(QLatin1String(name));
}

// Truncates the item's implicit size to whole pixels for comparison.
QSize implicitSize(QQuickItem* item)
{
    return QSize(int(item->implicitWidth()), int(item->implicitHeight()));
}

// Skin pictures and the program's pictures reach a movie decoded by FreeImage, with the
// skin's and the folder's letter-case rules.
TEST(MoviePictures, MoviesShowSkinAndProgramPictures)
{
    // File names mix letter case (Star.gif, images/Right.TIF), so the movie's lookups depend on
    // the skin's and the folder's letter-case rules.
    ProgramFolder folder;
    fixtures::WriteSkin(folder, "Test", "");
    fixtures::Write(folder.filePath("skins/Test/Star.gif"), fixtures::Solid(10, 10, Qt::red));
    fixtures::Write(folder.filePath("images/Right.TIF"), fixtures::Solid(8, 6, Qt::blue));
    FixedScreenInfo screen;
    CSkin skin(folder.filePath("skins"), screen);
    skin.SetName("Test");

    MoviePlayer player;
    player.resize(200, 40);
    // The providers are installed before the movie is set, so its pictures can be resolved while
    // it loads.
    InstallMoviePictures(*player.engine(), &skin, folder.path());
    player.setMovie(QStringLiteral(TRELLIS_TEST_MOVIES "/pictures.swf"));
    ASSERT_TRUE(player.isLoaded());

    QQuickItem* fromSkin = picture(player, "skinPicture");
    EXPECT_EQ(fromSkin->property("status").toInt(), Ready);
    EXPECT_EQ(implicitSize(fromSkin), QSize(10, 10));
    // The 8 x 6 file keeps its aspect ratio when widened to 16: 6 * 16 / 8 = 12.
    QQuickItem* fromFolder = picture(player, "folderPicture");
    EXPECT_EQ(fromFolder->property("status").toInt(), Ready);
    EXPECT_EQ(implicitSize(fromFolder), QSize(16, 12)); // scaled to the width the movie asks
    // An asynchronous picture is asked for on a loader thread; the skin answers on its own.
    QQuickItem* loaded = picture(player, "asyncSkinPicture");
    // QTRY_COMPARE runs the event loop until the status is Ready or the timeout passes.
    QTRY_COMPARE(loaded->property("status").toInt(), int(Ready));
    EXPECT_EQ(implicitSize(loaded), QSize(10, 10));
    // The item named missingPicture ends in Error rather than Ready.
    EXPECT_EQ(picture(player, "missingPicture")->property("status").toInt(), Error);

    // Reading pixels of the rendered frame checks that the decoded pictures are actually drawn,
    // not only reported Ready.
    const QImage shown = player.grabFramebuffer();
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(48, 6), QColor(Qt::blue));
    EXPECT_EQ(shown.pixelColor(85, 5), QColor(Qt::red));
}

TEST(MoviePictures, PicturesOutsideTheImagesFolderAreRefused)
{
    ProgramFolder folder;
    fixtures::Write(folder.filePath("secret.gif"), fixtures::Solid(4, 4, Qt::green));
    fixtures::Write(folder.filePath("Images/ok.gif"), fixtures::Solid(4, 4, Qt::green));
    // The provider is used directly, without an engine. A refused name and a missing file both
    // give a null image.
    FolderImageProvider provider(folder.filePath("Images"));
    QSize size;
    EXPECT_EQ(provider.requestImage("ok.gif", &size, QSize()).size(), QSize(4, 4));
    EXPECT_TRUE(provider.requestImage("../secret.gif", &size, QSize()).isNull());
    EXPECT_TRUE(provider.requestImage("none.gif", &size, QSize()).isNull());
}

// Names from movies that lead out of the skin or the Images folder give no picture: climbing
// out, absolute paths, "\\" separators, symbolic links leading out.
TEST(MoviePictures, NamesThatLeaveTheirFolderAreRefused)
{
    ProgramFolder folder;
    fixtures::WriteSkin(folder, "Test", "");
    fixtures::Write(folder.filePath("skins/Test/Star.gif"), fixtures::Solid(10, 10, Qt::red));
    fixtures::Write(folder.filePath("Images/ok.gif"), fixtures::Solid(4, 4, Qt::green));
    fixtures::Write(folder.filePath("Images/sub/inner.gif"), fixtures::Solid(2, 2, Qt::green));
    fixtures::Write(folder.filePath("secret.gif"), fixtures::Solid(3, 3, Qt::green));
    fixtures::Write(folder.filePath("skins/secret.gif"), fixtures::Solid(3, 3, Qt::green));
    // Both links point to a file outside their folder, so any picture read through them would come
    // from outside.
    ASSERT_TRUE(QFile::link(folder.filePath("secret.gif"), folder.filePath("Images/link.gif")));
    ASSERT_TRUE(QFile::link(folder.filePath("secret.gif"), folder.filePath("skins/Test/Link.gif")));
    FixedScreenInfo screen;
    CSkin skin(folder.filePath("skins"), screen);
    skin.SetName("Test");
    // Skin ids carry no extension and ignore letter case, so "star" reaches Star.gif.
    SkinImageProvider skinPictures(skin);
    FolderImageProvider images(folder.filePath("Images"));

    // One table covers both providers through a reference. A refusal shows as a 0 x 0 size because
    // a null QImage reports that size. "sub/../ok.gif" is accepted because it stays inside the
    // folder once "sub/.." is resolved.
    const struct {
        QQuickImageProvider& provider;
        QString id;
        QSize size; // 0 x 0: refused
    } cases[] = {
        {images, "ok.gif", {4, 4}},
        {images, "sub/inner.gif", {2, 2}},
        {images, "sub/../ok.gif", {4, 4}},
        {images, "../secret.gif", {0, 0}},
        {images, "sub/../../secret.gif", {0, 0}},
        {images, "..\\secret.gif", {0, 0}},
        {images, folder.filePath("secret.gif"), {0, 0}},
        {images, "link.gif", {0, 0}},
        {skinPictures, "star", {10, 10}},
        {skinPictures, "../secret", {0, 0}},
        {skinPictures, "..\\secret", {0, 0}},
        {skinPictures, folder.filePath("secret"), {0, 0}},
        {skinPictures, "link", {0, 0}},
    };
    for (const auto& c : cases) {
        // Adds the id to any failure reported in this iteration.
        SCOPED_TRACE(c.id.toStdString());
        QSize size;
        EXPECT_EQ(c.provider.requestImage(c.id, &size, QSize()).size(), c.size);
    }
}

TEST(MoviePictures, ProgramPicturesTooLargeForMoviesAreNotDecoded)
{
    ProgramFolder folder;
    // The wide picture is one pixel over the side limit and the edge picture exactly at it, which
    // shows that the limit itself is still decoded.
    const QString wide = fixtures::Write(folder.filePath("Images/wide.gif"),
                                         fixtures::Solid(kMaxMoviePictureSide + 1, 2, Qt::red));
    fixtures::Write(folder.filePath("Images/edge.gif"),
                    fixtures::Solid(2, kMaxMoviePictureSide, Qt::red));
    // The program itself would decode it.
    ASSERT_EQ(LoadPictureFile(wide).width(), kMaxMoviePictureSide + 1);
    FolderImageProvider images(folder.filePath("Images"));
    QSize size;
    EXPECT_TRUE(images.requestImage("wide.gif", &size, QSize()).isNull());
    EXPECT_EQ(images.requestImage("edge.gif", &size, QSize()).size(),
              QSize(2, kMaxMoviePictureSide));
}

} // namespace
