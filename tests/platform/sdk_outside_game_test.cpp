#include "platform/game_plugin.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <trellis/game_area.h>

namespace {

// Runs one command to its end; the text it printed when it failed.
QString run(const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(CMAKE_COMMAND), arguments);
    if (!process.waitForFinished(300000))
        return QStringLiteral("did not finish: cmake ") + arguments.join(u' ');
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString::fromLocal8Bit(process.readAll());
    return {};
}

// An outside game folder builds against the SDK of this build folder, from its README steps
// alone, into a plugin the program loads.
TEST(SdkOutsideGame, BuildsAndLoads)
{
    QTemporaryDir build;
    ASSERT_TRUE(build.isValid());

    ASSERT_EQ(
        run({"-S", OUTSIDE_GAME_SOURCE, "-B", build.path(), "-G", CMAKE_GENERATOR,
             "-DCMAKE_MAKE_PROGRAM=" CMAKE_MAKE_PROGRAM, "-DCMAKE_CXX_COMPILER=" CMAKE_CXX_COMPILER,
             "-DTrellisGameSDK_DIR=" SDK_BUILD_DIR}),
        QString());
    ASSERT_EQ(run({"--build", build.path()}), QString());
    ASSERT_TRUE(QFile::exists(QDir(build.path()).filePath("hello.so")));

    QWidget parent;
    const LoadedGameArea game = CreateGameArea(build.path(), "hello", "hello.GameArea", &parent);
    ASSERT_NE(game.area, nullptr);
    game.area->Message("keypress", 65, 0);
    game.area->Message("keypress", 66, 0);
    EXPECT_EQ(game.area->Message("score", 0, 0).toInt(), 2);
}

} // namespace
