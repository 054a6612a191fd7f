// The string library on real bundles: a fixture built from fixtures/lang by rcc, and the
// staged English library.
#include "app/app_error.h"
#include "app/program_texts.h"
#include "app/resources.h"
#include "support/odd_files.h"
#include "support/program_folder.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

const QString kFixture = QStringLiteral(TRELLIS_LANG_FIXTURE);

QString StagedEnglish()
{
    return ProgramFolder::stageDir() + QStringLiteral("/EN.dll");
}

TEST(CResource, LooksUpTextsWithLineBreaksAndTheLengthCut)
{
    CResource resources;
    resources.SetLibraryFilePath(kFixture);
    ASSERT_TRUE(resources.IsOpen());
    EXPECT_EQ(resources.LibraryFilePath(), kFixture);

    const QString digits = QStringLiteral("0123456789").repeated(30);
    const struct {
        int id;
        int maxLen;
        QString expected;
    } cases[] = {
        {20, 256, QStringLiteral("first\r\nsecond")},
        {21, 256, QStringLiteral("one\r\ntwo\r\nthree")},
        {22, 256, QStringLiteral("no break here")},
        {24, 256, digits.left(255)},
        {24, 5000, digits},                // longer buffers are clamped to 1000
        {23, 5, QStringLiteral("ab\r\n")}, // the pair survives a cut after it
        {23, 4, QStringLiteral("ab\\")},   // a cut inside the pair keeps the backslash
        {25, 256, QStringLiteral("  spaces kept  ")},
        {26, 256, QStringLiteral("a=b")},
        {27, 256, QStringLiteral("last line without break")},
        {1, 256, QStringLiteral("OK")},
        {0, 256, QString()},
        {-1, 256, QString()},
        {99, 256, QString()}, // unknown id
        {1, 0, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resources.GetString(c.id, c.maxLen), c.expected)
            << "id " << c.id << " maxLen " << c.maxLen;
}

TEST(CResource, MissingFileGivesEmptyTextsWithoutError)
{
    ProgramFolder folder;
    CResource resources;
    EXPECT_NO_THROW(resources.SetLibraryFilePath(folder.filePath(QStringLiteral("0.dll"))));
    EXPECT_FALSE(resources.IsOpen());
    EXPECT_TRUE(resources.LibraryFilePath().isEmpty());
    EXPECT_TRUE(resources.GetString(100).isEmpty());
    EXPECT_TRUE(resources.LoadJPEG(1).isNull());
    QByteArray data = "stale";
    EXPECT_FALSE(resources.DLL_LoadData(1, data, QStringLiteral("CUSTOM")));
    EXPECT_TRUE(data.isEmpty());
}

QByteArray StagedEnglishBytes()
{
    QFile staged(StagedEnglish());
    return staged.open(QIODevice::ReadOnly) ? staged.readAll() : QByteArray();
}

TEST(CResource, FileThatIsNoLibraryRaisesTheLoadError)
{
    QByteArray noise(4096, Qt::Uninitialized);
    QRandomGenerator generator(7);
    for (char& c : noise)
        c = char(generator.bounded(256));
    // A root folder marked as a file, whose child count would send lookups far past the tree.
    QByteArray rootAsFile = StagedEnglishBytes();
    ASSERT_GT(rootAsFile.size(), 20);
    const qsizetype tree = qFromBigEndian<quint32>(rootAsFile.constData() + 8);
    qToBigEndian<quint16>(0, rootAsFile.data() + tree + 4);
    qToBigEndian<quint32>(0x00ffffff, rootAsFile.data() + tree + 6);
    qToBigEndian<quint32>(0, rootAsFile.data() + tree + 10);

    const struct {
        const char* title;
        QByteArray bytes;
    } cases[] = {
        {"random bytes", noise},
        {"header pointing outside the file",
         QByteArray("qres\0\0\0\3\x7f\0\0\0\0\0\0\x20\0\0\0\x30", 20) + QByteArray(40, '\0')},
        {"root folder marked as a file", rootAsFile},
    };
    ProgramFolder folder;
    for (const auto& c : cases) {
        const QString path = folder.write(QStringLiteral("X.dll"), c.bytes);
        CResource resources;
        resources.SetLibraryFilePath(kFixture);
        try {
            resources.SetLibraryFilePath(path);
            ADD_FAILURE() << c.title << ": no error for a file that is no library";
        } catch (const AppError& error) {
            EXPECT_EQ(error.number(), 8) << c.title;
            EXPECT_EQ(error.source(), QStringLiteral("cResource.LibraryFilePath_Let (") + path +
                                          QStringLiteral(")"));
            EXPECT_EQ(error.description(),
                      QStringLiteral("The LoadLibrary API failed with the error number 8 while "
                                     "trying to load the file '") +
                          path + QStringLiteral("'"));
        }
        // The library open before is closed first.
        EXPECT_FALSE(resources.IsOpen()) << c.title;
        EXPECT_TRUE(resources.GetString(1).isEmpty()) << c.title;
    }
}

// Damaged copies of the English library: each is refused with the load error or opens and
// answers lookups; none may crash the program.
TEST(CResource, DamagedLibrariesAreRefusedOrReadSafely)
{
    const QByteArray original = StagedEnglishBytes();
    ASSERT_GT(original.size(), 20);
    // The folder tree and the names sit after the data, at the offsets the header gives.
    const qsizetype tree = qFromBigEndian<quint32>(original.constData() + 8);
    const qsizetype names = qFromBigEndian<quint32>(original.constData() + 16);
    const qsizetype structure = std::min(tree, names);
    ASSERT_LT(structure, original.size());

    ProgramFolder folder;
    QRandomGenerator generator(2024);
    int refused = 0;
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes = original;
        for (int n = 1 + generator.bounded(4); n > 0; --n) {
            const qsizetype at = generator.bounded(4) == 0
                                     ? 4 + generator.bounded(20)
                                     : structure + generator.bounded(original.size() - structure);
            bytes[at] = char(generator.bounded(256));
        }
        const QString path = folder.write(QStringLiteral("EN.dll"), bytes);
        CResource resources;
        try {
            resources.SetLibraryFilePath(path);
            for (int id : {1, 10, 100, 302, 4602})
                resources.GetString(id);
            resources.LoadJPEG(1);
        } catch (const AppError& error) {
            EXPECT_EQ(error.number(), 8);
            ++refused;
        }
    }
    EXPECT_GT(refused, 0);
}

// Qt unpacks a compressed entry into a block of the size the entry declares. A size that the
// entry's compressed bytes cannot hold is not trusted: the entry reads as missing (a terabyte
// made the allocation throw out of the library's opening). Compressed libraries made by rcc
// read as usual.
// Something other than a file of a sensible size as a language library is refused at once with
// the reason; the program's other library opens as before.
TEST(CResource, LibraryThatIsNoRegularFileIsRefusedWithTheReason)
{
    for (const oddfiles::Kind& kind : oddfiles::Kinds()) {
        SCOPED_TRACE(kind.name);
        ProgramFolder folder;
        const QString path = folder.filePath(QStringLiteral("FR.dll"));
        ASSERT_TRUE(oddfiles::Make(kind, path, 257 * 1024 * 1024));
        CResource library;
        try {
            library.SetLibraryFilePath(path);
            ADD_FAILURE() << "not refused";
        } catch (const AppError& error) {
            EXPECT_TRUE(error.description().contains(path + QStringLiteral(": ") +
                                                     QLatin1String(kind.reason)))
                << error.description().toStdString();
        }
        EXPECT_TRUE(library.GetString(100).isEmpty());
        library.SetLibraryFilePath(StagedEnglish());
        EXPECT_FALSE(library.GetString(100).isEmpty());
    }
}

TEST(CResource, CompressedEntriesDeclaringMoreThanTheyHoldAreNotRead)
{
    const QByteArray original = StagedEnglishBytes();
    ASSERT_GT(original.size(), 24);
    // The string table is the root folder's first child, stored uncompressed.
    const qsizetype tree = qFromBigEndian<quint32>(original.constData() + 8);
    const qsizetype data = qFromBigEndian<quint32>(original.constData() + 12);
    const qsizetype node = tree + 22;
    const qsizetype block = data + qFromBigEndian<quint32>(original.constData() + node + 10);
    ASSERT_EQ(original.mid(block + 4, 2), "# ");

    // Marked zlib: its first four bytes ("# En") declare 589 MB.
    QByteArray zlib = original;
    qToBigEndian<quint16>(0x01, zlib.data() + node + 4);
    // Marked zstd, with a frame header declaring a terabyte.
    QByteArray zstd = original;
    qToBigEndian<quint16>(0x04, zstd.data() + node + 4);
    qToBigEndian<quint32>(0x04, zstd.data() + 20); // the bundle says it holds zstd entries
    const QByteArray frame = QByteArray("\x28\xB5\x2F\xFD\xE0", 5) + QByteArray(5, '\0') +
                             QByteArray("\x01\0\0", 3); // content size 2^40
    zstd.replace(block + 4, frame.size(), frame);

    ProgramFolder folder;
    const struct {
        QString library;
        int id;
        QString expected;
        QSize splash;
    } cases[] = {
        {QStringLiteral(TRELLIS_LANG_FIXTURE_ZLIB), 1, QStringLiteral("OK"), QSize(0, 0)},
        {QStringLiteral(TRELLIS_LANG_FIXTURE_ZSTD), 20, QStringLiteral("first\r\nsecond"),
         QSize(0, 0)},
        {folder.write(QStringLiteral("zlib.dll"), zlib), 100, QString(), QSize(600, 400)},
        {folder.write(QStringLiteral("zstd.dll"), zstd), 100, QString(), QSize(600, 400)},
    };
    for (const auto& c : cases) {
        CResource resources;
        EXPECT_NO_THROW(resources.SetLibraryFilePath(c.library)) << c.library.toStdString();
        EXPECT_EQ(resources.GetString(c.id), c.expected) << c.library.toStdString();
        // The rest of the library stays readable.
        EXPECT_EQ(resources.LoadJPEG(1).size(), c.splash) << c.library.toStdString();
    }
}

TEST(CResource, ObjectsOnTheSameFileAreIndependent)
{
    CResource first;
    CResource second;
    first.SetLibraryFilePath(kFixture);
    second.SetLibraryFilePath(kFixture);
    first.CloseLibrary();
    EXPECT_TRUE(first.GetString(1).isEmpty());
    EXPECT_EQ(second.GetString(1), QStringLiteral("OK"));
    second.CloseLibrary();
    second.CloseLibrary(); // closing twice is harmless
    EXPECT_FALSE(second.IsOpen());
}

TEST(CResource, SwitchingLibrariesClosesTheFirst)
{
    CResource resources;
    resources.SetLibraryFilePath(kFixture);
    resources.SetLibraryFilePath(StagedEnglish());
    EXPECT_EQ(resources.LibraryFilePath(), StagedEnglish());
    EXPECT_EQ(resources.GetString(100), QStringLiteral("Trellis"));
    EXPECT_TRUE(resources.GetString(20).isEmpty()); // the fixture's text is gone
}

TEST(CResource, LoadsTheSplashPictureFromMemory)
{
    ProgramFolder folder;
    const QString library = folder.copyFromStage(QStringLiteral("EN.dll"));
    CResource resources;
    resources.SetLibraryFilePath(library);
    const QImage splash = resources.LoadJPEG(1);
    ASSERT_FALSE(splash.isNull());
    EXPECT_EQ(splash.size(), QSize(600, 400));
    EXPECT_TRUE(resources.LoadJPEG(0).isNull());
    EXPECT_TRUE(resources.LoadJPEG(-3).isNull());
    EXPECT_TRUE(resources.LoadJPEG(77).isNull());
    // Nothing was written next to the library.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("EN.dll")});

    CResource fixture;
    fixture.SetLibraryFilePath(kFixture);
    EXPECT_TRUE(fixture.LoadJPEG(2).isNull()); // bytes that are no JPEG
    QByteArray bytes;
    EXPECT_TRUE(fixture.DLL_LoadData(2, bytes, QStringLiteral("CUSTOM")));
    EXPECT_EQ(bytes, QByteArray("these bytes are not a picture\n"));
    EXPECT_FALSE(fixture.DLL_LoadData(2, bytes, QString()));
    EXPECT_FALSE(fixture.DLL_LoadData(2, bytes, QStringLiteral("OTHER")));
}

// Where the height and width of the JPEG starting at jpeg are stored (its frame header), or -1.
qsizetype JpegSizeField(const QByteArray& bytes, qsizetype jpeg)
{
    qsizetype at = jpeg + 2;
    while (at + 9 <= bytes.size() && uchar(bytes[at]) == 0xFF) {
        const uchar marker = uchar(bytes[at + 1]);
        if (marker >= 0xC0 && marker <= 0xC2)
            return at + 5;
        at += 2 + qFromBigEndian<quint16>(bytes.constData() + at + 2);
    }
    return -1;
}

// The splash picture's header rewritten to claim other sizes: a header claiming more than 8192
// pixels a side is refused before a pixel is decoded; one just inside decodes at its size.
TEST(CResource, SplashPictureClaimingTooLargeASizeIsNotDecoded)
{
    const QByteArray original = StagedEnglishBytes();
    const qsizetype jpeg = original.indexOf(QByteArrayView("\xFF\xD8\xFF", 3));
    ASSERT_GT(jpeg, 0);
    const qsizetype field = JpegSizeField(original, jpeg);
    ASSERT_GT(field, 0);

    ProgramFolder folder;
    const struct {
        quint16 width;
        quint16 height;
        bool decodes;
    } cases[] = {
        {8192, 8, true}, {8193, 8, false}, {8, 8192, true}, {8, 8193, false}, {19789, 19789, false},
    };
    for (const auto& c : cases) {
        QByteArray bytes = original;
        qToBigEndian(c.height, bytes.data() + field);
        qToBigEndian(c.width, bytes.data() + field + 2);
        CResource resources;
        resources.SetLibraryFilePath(folder.write(QStringLiteral("EN.dll"), bytes));
        const QImage splash = resources.LoadJPEG(1);
        if (c.decodes)
            EXPECT_EQ(splash.size(), QSize(c.width, c.height)) << c.width << " x " << c.height;
        else
            EXPECT_TRUE(splash.isNull()) << c.width << " x " << c.height;
    }
}

TEST(CResource, EnglishLibraryHoldsEveryTextTheProgramShows)
{
    CResource resources;
    resources.SetLibraryFilePath(StagedEnglish());
    const int ids[] = {1,    2,    3,    4,    9,    10,   100,  301,  302,  304,  305,
                       307,  309,  310,  311,  315,  317,  318,  319,  330,  400,  401,
                       402,  403,  502,  503,  505,  1001, 1003, 2004, 2005, 2006, 2007,
                       2008, 2009, 2010, 2011, 2012, 4003, 4006, 4007, 4008, 4010, 4011,
                       4012, 4500, 4501, 4502, 4600, 4601, 4602, 4603};
    for (int id : ids)
        EXPECT_FALSE(resources.GetString(id).trimmed().isEmpty()) << id;
    for (int id : {302, 505})
        EXPECT_TRUE(resources.GetString(id).contains(QStringLiteral("<name>"))) << id;
    for (const char* placeholder : {"[G]", "[L]"})
        EXPECT_TRUE(resources.GetString(403).contains(QLatin1String(placeholder))) << placeholder;
    EXPECT_TRUE(resources.GetString(401).contains(QStringLiteral("[N]")));
    EXPECT_TRUE(resources.GetString(4012).contains(QStringLiteral("[N]")));
    EXPECT_TRUE(resources.GetString(4602).contains(QStringLiteral("<x>")));
    // The points of a played game follow this label directly.
    EXPECT_TRUE(resources.GetString(4006).endsWith(u' '));
    // The date pattern formats a date.
    EXPECT_EQ(QDate(2026, 3, 4).toString(resources.GetString(10)), QStringLiteral("4 Mar 2026"));
}

TEST(CResource, SaveDataKeepsOrReplacesFiles)
{
    ProgramFolder folder;
    const QString path = folder.write(QStringLiteral("kept.bin"), "old");
    auto contents = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    EXPECT_TRUE(CResource::SaveData_Pointer(path, "new", false));
    EXPECT_EQ(contents(), QByteArray("old"));
    EXPECT_TRUE(CResource::SaveData_Pointer(path, "new", true));
    EXPECT_EQ(contents(), QByteArray("new"));
    EXPECT_FALSE(CResource::SaveData_Pointer(QStringLiteral("  "), "x", true));
    EXPECT_FALSE(CResource::SaveData_Pointer(path, QByteArray(), true));
    EXPECT_EQ(contents(), QByteArray("new"));
    EXPECT_FALSE(
        CResource::SaveData_Pointer(folder.filePath(QStringLiteral("no/such/dir/f")), "x", true));
}

// The program's own messages: the English built into the program is the English library's
// text (so a message reads the same with and without a library), a library that has the text
// gives its own, and a library without it, or none, gives the English one.
TEST(ProgramTexts, ComeFromTheLibraryWithEnglishBuiltIn)
{
    CResource english;
    english.SetLibraryFilePath(StagedEnglish());
    ASSERT_TRUE(english.IsOpen());
    const QList<int> ids = BuiltInTextIds();
    ASSERT_FALSE(ids.isEmpty());
    for (int id : ids) {
        EXPECT_FALSE(BuiltInText(id).isEmpty()) << id;
        EXPECT_EQ(BuiltInText(id), english.GetString(id, 1000)) << id;
    }
    EXPECT_EQ(BuiltInText(1), QString()) << "a caption of the screens has no built-in text";

    ProgramFolder folder;
    CResource french;
    french.SetLibraryFilePath(folder.copyFromStage(QStringLiteral("FR.dll")));
    CResource fixture; // a library without the program's messages
    fixture.SetLibraryFilePath(kFixture);
    const struct {
        const CResource* strings;
        const char* expected;
    } cases[] = {{&french, "Erreur critique"},
                 {&fixture, "Critical Error"},
                 {nullptr, "Critical Error"},
                 {&english, "Critical Error"}};
    for (const auto& c : cases)
        EXPECT_EQ(ProgramTextOf(c.strings, ProgramText::CriticalError),
                  QString::fromUtf8(c.expected));

    EXPECT_EQ(FillIn(QStringLiteral("Error loading game: <game> (<GAME>)"), u"<game>",
                     QStringLiteral("Quick Sums")),
              QStringLiteral("Error loading game: Quick Sums (Quick Sums)"));
    EXPECT_EQ(FillIn(QStringLiteral("a [N] b"), u"", QStringLiteral("x")),
              QStringLiteral("a [N] b"));
}

} // namespace
