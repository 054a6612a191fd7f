// Runs the skin-preview tool as a skin author would: on the staged default skin, and on a copy
// that an author has broken in several ways at once.

#include "app/ini.h"
#include "support/program_folder.h"

#include <FreeImage.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// exitCode stays -1 when the tool times out or crashes, which fails every exit-code expectation.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ToolRun runPreview(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(SKIN_PREVIEW_EXE), arguments);
    ToolRun run;
    // Waits up to 60 seconds. On a timeout or crash, the output is not collected.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// Copies only the plain files of the default skin into a "Meadow" folder inside the temporary
// program folder, so a test can damage them.
QString skinCopy(const ProgramFolder& folder)
{
    const QString copy = folder.filePath(QStringLiteral("Meadow"));
    QDir().mkpath(copy);
    const QDir source(QStringLiteral(DEFAULT_SKIN_DIR));
    for (const QString& name : source.entryList(QDir::Files))
        QFile::copy(source.filePath(name), QDir(copy).filePath(name));
    return copy;
}

// Returns an empty array when the file cannot be opened, so two failed reads compare equal.
QByteArray digest(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

TEST(SkinPreview, StagedSkinsHaveNoProblemsAndShowEveryButtonSet)
{
    for (const char* name : {"Meadow", "Evening"}) {
        ProgramFolder folder;
        const QString skin = QStringLiteral(SKINS_DIR "/") + QLatin1String(name);
        const QString picture = folder.filePath(QStringLiteral("preview.png"));
        const ToolRun run = runPreview({skin, picture});

        // A staged skin must exit with 0 and print no "problem:" line.
        EXPECT_EQ(run.exitCode, 0) << name << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(QLatin1String("problem:"))) << run.err.toStdString();
        const QImage preview(picture);
        ASSERT_FALSE(preview.isNull()) << name;
        // Two window backgrounds side by side, and the button rows below them.
        const QImage bg(skin + QStringLiteral("/bg.jpg"), "JPEG");
        ASSERT_FALSE(bg.isNull()) << name;
        // If bg.jpg were 800 x 600, the preview would have to be at least 1600 wide and more than
        // 1200 tall.
        EXPECT_GE(preview.width(), 2 * bg.width()) << name;
        EXPECT_GT(preview.height(), 2 * bg.height()) << name;
    }
}

TEST(SkinPreview, BrokenSkinNamesEveryFaultAndLeavesTheFolderAlone)
{
    ProgramFolder folder;
    const QString skin = skinCopy(folder);
    const QString ini = QDir(skin).filePath(QStringLiteral("Skin.ini"));
    // This removal should give checkFixed's "is missing" problem, and the next one a missing state
    // picture in checkFrameSet.
    ASSERT_TRUE(QFile::remove(QDir(skin).filePath(QStringLiteral("ButtonSelected.gif"))));
    ASSERT_TRUE(QFile::remove(QDir(skin).filePath(QStringLiteral("PlayerTabhover.tif"))));
    // A truncated picture: the first bytes of a real GIF.
    {
        QFile gif(QDir(skin).filePath(QStringLiteral("DialogPicture.gif")));
        ASSERT_TRUE(gif.open(QIODevice::ReadWrite));
        // Cutting the file down to 40 bytes leaves a header with no complete picture behind it.
        ASSERT_TRUE(gif.resize(40));
    }
    // A few bytes whose frame claims 18188 x 16969 pixels (two colours, one byte of data).
    {
        QFile gif(QDir(skin).filePath(QStringLiteral("ButtonBackground.gif")));
        ASSERT_TRUE(gif.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The same four bytes serve as both the screen size and the frame size. The expected
        // message carries "18188 x 16969" from the loader's reason.
        const QByteArray size("\x0C\x47\x49\x42", 4); // 18188, 16969 little-endian
        gif.write("GIF89a" + size + QByteArray("\x80\0\0\0\0\0\xFF\xFF\xFF\x2C\0\0\0\0", 14) +
                  size + QByteArray("\0\x02\x02\x4C\x01\0\x3B", 7));
    }
    // "GGGGGG" is meant to fail RequiredSkinColour.
    ASSERT_TRUE(WriteIni(QStringLiteral("MainMenu"), QStringLiteral("Font"), ini,
                         QStringLiteral("DejaVu Sans,18,GGGGGG,B")));
    ASSERT_TRUE(WriteIni(QStringLiteral("Position"), QStringLiteral("GameAreaLeft"), ini,
                         QStringLiteral("abc")));
    // Four fields are fewer than the six a plain section needs.
    ASSERT_TRUE(WriteIni(QStringLiteral("CommonOptions"), QStringLiteral("Button7"), ini,
                         QStringLiteral("exit,900,612,40")));
    // Taken before the run, so the comparison after it shows whether Skin.ini changed.
    const QByteArray before = digest(ini);

    const ToolRun run = runPreview({skin, folder.filePath(QStringLiteral("broken.png"))});

    // Exit code 1 means the tool ran but found problems.
    EXPECT_EQ(run.exitCode, 1);
    const struct {
        const char* fault;
        QStringList mentions;
    } expected[] = {
        {"missing fixed picture", {"ButtonSelected.gif", "missing"}},
        {"missing state picture", {"PlayerTabhover.tif", "missing"}},
        {"undecodable picture", {"DialogPicture.gif", "does not decode"}},
        {"oversized picture", {"ButtonBackground.gif", "18188 x 16969"}},
        {"bad font colour", {"[MainMenu] Font", "GGGGGG"}},
        {"bad integer", {"[Position] GameAreaLeft", "abc"}},
        {"too few fields", {"[CommonOptions] Button7", "fields"}},
    };
    const QStringList lines = run.err.split(QLatin1Char('\n'));
    for (const auto& fault : expected) {
        // A fault counts as named only when a single "problem:" line contains all of its mentions.
        const bool named = std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
            return line.startsWith(QLatin1String("problem:")) &&
                   std::all_of(fault.mentions.begin(), fault.mentions.end(),
                               [&](const QString& m) { return line.contains(m); });
        });
        EXPECT_TRUE(named) << fault.fault << "\n" << run.err.toStdString();
    }
    // The program writes defaults into Skin.ini when it reads a skin; the preview must not.
    EXPECT_EQ(digest(ini), before);
    // The preview picture is still written when problems are found.
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("broken.png"))));
}

// A TIFF of FreeImage's sample type, every sample of it the same, written by FreeImage.
void writeTiff(const QString& path, FREE_IMAGE_TYPE type, int width, int height)
{
    FIBITMAP* dib = FreeImage_AllocateT(type, width, height);
    ASSERT_NE(dib, nullptr);
    for (int y = 0; y < height; ++y) {
        BYTE* line = FreeImage_GetScanLine(dib, y);
        // Only these two sample types are filled; any other type keeps its pixels as allocated.
        if (type == FIT_RGBA16)
            for (int x = 0; x < width; ++x)
                reinterpret_cast<FIRGBA16*>(line)[x] = {0x4000, 0x8000, 0x2000, 0xffff};
        else if (type == FIT_RGBAF)
            for (int x = 0; x < width; ++x)
                reinterpret_cast<FIRGBAF*>(line)[x] = {0.25f, 0.5f, 0.125f, 1.0f};
    }
    // EXPECT rather than ASSERT, so the bitmap is still unloaded when the save fails.
    EXPECT_TRUE(FreeImage_Save(FIF_TIFF, dib, QFile::encodeName(path).constData(), TIFF_DEFAULT));
    FreeImage_Unload(dib);
}

TEST(SkinPreview, PicturesThatCannotBeReadAreNamedWithFormatAndDepth)
{
    ProgramFolder folder;
    const QString skin = skinCopy(folder);
    const QDir dir(skin);
    // A state picture of a frame set, a picture only games ask for by name, and the pause
    // background, in sample types the program has no reading of.
    writeTiff(dir.filePath(QStringLiteral("Button244normal.tif")), FIT_RGBAF, 244, 44);
    // Lantern.tif is reached only by the folder scan. BGPause.tif is reached by the pause check,
    // which takes .tif before the other extensions.
    writeTiff(dir.filePath(QStringLiteral("Lantern.tif")), FIT_RGBAF, 8, 8);
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("BGPause.jpg"))));
    writeTiff(dir.filePath(QStringLiteral("BGPause.tif")), FIT_RGBAF, 16, 16);
    // A frame in 16 bits per channel with alpha, as authors' tools write them: it loads.
    writeTiff(dir.filePath(QStringLiteral("PlayerEdithover.tif")), FIT_RGBA16, 35, 35);

    const ToolRun run = runPreview({skin, folder.filePath(QStringLiteral("deep.png"))});

    EXPECT_EQ(run.exitCode, 1);
    const QStringList problems =
        run.err.split(QLatin1Char('\n')).filter(QStringLiteral("problem:"));
    for (const char* file : {"Button244normal.tif", "Lantern.tif", "BGPause.tif"}) {
        const QStringList lines = problems.filter(QLatin1String(file));
        // Exactly one line per file checks that files reported earlier are skipped by the folder
        // scan.
        ASSERT_EQ(lines.size(), 1) << file << "\n" << run.err.toStdString();
        for (const char* part : {"cannot be read", "TIFF", "32-bit float", "FIT_RGBAF"})
            EXPECT_TRUE(lines[0].contains(QLatin1String(part)))
                << part << " in " << lines[0].toStdString();
    }
    // A 16-bit RGBA frame must load, so no problem mentions PlayerEdit.
    EXPECT_TRUE(problems.filter(QStringLiteral("PlayerEdit")).isEmpty()) << run.err.toStdString();
    // Three problems in all: the copied skin itself adds none.
    EXPECT_EQ(problems.size(), 3) << run.err.toStdString();
}

TEST(SkinPreview, WrongArgumentsAreRefused)
{
    ProgramFolder folder;
    const struct {
        QStringList arguments;
        int exitCode;
    } cases[] = {
        {{}, 2},
        {{QStringLiteral(DEFAULT_SKIN_DIR)}, 2},
        {{folder.filePath(QStringLiteral("no such skin")), folder.filePath("x.png")}, 2},
    };
    // No arguments, a skin without an output path, and a folder that does not exist must each exit
    // with 2 and write to stderr.
    for (const auto& c : cases) {
        const ToolRun run = runPreview(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_FALSE(run.err.isEmpty());
    }
}

} // namespace
