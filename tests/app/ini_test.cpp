#include "app/ini.h"
#include "support/fault_scopes.h"
#include "support/odd_files.h"
#include "support/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Text as a file saved in UTF-16 with its byte order mark.
QByteArray Utf16(const char16_t* text, bool bigEndian = false)
{
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const char16_t* c = text; *c; ++c) {
        const char high = char(*c >> 8);
        const char low = char(*c & 0xFF);
        bytes.append(bigEndian ? high : low);
        bytes.append(bigEndian ? low : high);
    }
    return bytes;
}

struct ReadCase {
    const char* name;
    QByteArray file;
    const char* section;
    const char* key;
    const char* expected;
};

class IniRead : public testing::TestWithParam<ReadCase> {};

TEST_P(IniRead, FindsValueByTheFormatRules)
{
    ProgramFolder folder;
    const ReadCase& c = GetParam();
    const QString path = folder.write(QStringLiteral("a.ini"), c.file);
    const QString section = QString::fromUtf8(c.section);
    const QString key = QString::fromUtf8(c.key);
    EXPECT_EQ(ReadIni(section, key, QString(), path), QString::fromUtf8(c.expected));
    // The file read once gives every value as a read of its own does.
    EXPECT_EQ(IniValues(path).value(section, key), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, IniRead,
    testing::Values(
        ReadCase{"plain", "[S]\nk=v\n", "S", "k", "v"},
        ReadCase{"section_case", "[Settings]\nKey=v\n", "SETTINGS", "key", "v"},
        ReadCase{"first_key_wins", "[S]\nk=first\nk=second\n", "S", "k", "first"},
        ReadCase{"first_section_wins", "[S]\nk=a\n[S]\nk=b\n", "S", "k", "a"},
        ReadCase{"spaces_trimmed", "[S]\n  k  =   v w  \n", "S", "k", "v w"},
        ReadCase{"double_quotes", "[S]\nk=\" v \"\n", "S", "k", " v "},
        ReadCase{"single_quotes", "[S]\nk='v'\n", "S", "k", "v"},
        ReadCase{"one_pair_only", "[S]\nk=\"\"v\"\"\n", "S", "k", "\"v\""},
        ReadCase{"unmatched_quote_kept", "[S]\nk=\"v\n", "S", "k", "\"v"},
        ReadCase{"crlf", "[S]\r\nk=v\r\nj=w\r\n", "S", "j", "w"},
        ReadCase{"other_section", "[A]\nk=a\n[B]\nk=b\n", "B", "k", "b"},
        ReadCase{"key_before_section_ignored", "k=x\n[S]\n", "S", "k", ""},
        ReadCase{"equals_in_value", "[S]\nk=a=b\n", "S", "k", "a=b"},
        ReadCase{"utf8", "[S]\nk=caf\xC3\xA9\n", "S", "k", "caf\xC3\xA9"},
        ReadCase{"latin1_fallback", "[S]\nk=caf\xE9\n", "S", "k", "caf\xC3\xA9"},
        ReadCase{"windows_western_fallback", "[S]\nk=l\x92\xE9t\xE9 \x80\x81\n", "S", "k",
                 "l\xE2\x80\x99\xC3\xA9t\xC3\xA9 \xE2\x82\xAC\xC2\x81"},
        ReadCase{"bom", "\xEF\xBB\xBF[S]\nk=v\n", "S", "k", "v"},
        ReadCase{"names_given_with_spaces", "[Settings]\nSkin=Meadow\n", " Settings ", " Skin ",
                 "Meadow"},
        ReadCase{"cut_at_nul", QByteArray("[S]\nk=ab\0cd\nj=1\n", 16), "S", "k", "ab"},
        ReadCase{"utf16_little_endian", Utf16(u"[S]\r\nk=caf\u00e9\r\n"), "s", "K", "caf\xC3\xA9"},
        ReadCase{"utf16_big_endian", Utf16(u"[S]\nk=\u0416\n", true), "S", "k", "\xD0\x96"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniReadDefault, MissingFileWritesNonEmptyDefaultAndCreatesFile)
{
    ProgramFolder folder;
    const QString path = folder.filePath(QStringLiteral("Settings.ini"));
    EXPECT_EQ(ReadIni("Settings", "Language", "0", path), "0");
    EXPECT_EQ(ReadIni("Settings", "Skin", "", path), "");
    EXPECT_EQ(readAll(path), "[Settings]\r\nLanguage=0\r\n");
}

TEST(IniReadDefault, EmptyStoredValueIsReplacedByDefault)
{
    ProgramFolder folder;
    const QString path = folder.write("a.ini", "[S]\nk=\nother=1\n");
    EXPECT_EQ(ReadIni("S", "k", "x", path), "x");
    EXPECT_EQ(readAll(path), "[S]\nk=x\nother=1\n");
    EXPECT_EQ(ReadIni("S", "k", "y", path), "x");
}

TEST(IniReadDefault, ValueIsCutTo999Characters)
{
    ProgramFolder folder;
    const QString path = folder.write("a.ini", "[S]\nk=" + QByteArray(1200, 'a') + "\n");
    EXPECT_EQ(ReadIni("S", "k", "", path).size(), 999);
}

struct WriteCase {
    const char* name;
    QByteArray before;
    const char* section;
    const char* key;
    const char* value;
    QByteArray after;
};

class IniWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(IniWrite, KeepsEveryOtherLine)
{
    ProgramFolder folder;
    const WriteCase& c = GetParam();
    const QString path = folder.write(QStringLiteral("a.ini"), c.before);
    ASSERT_TRUE(WriteIni(QString::fromUtf8(c.section), QString::fromUtf8(c.key), path,
                         QString::fromUtf8(c.value)));
    EXPECT_EQ(readAll(path), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, IniWrite,
    testing::Values(
        WriteCase{"replace", "; note\n[S]\nk = old ; tail\nz=1\n", "s", "K", "new",
                  "; note\n[S]\nk=new\nz=1\n"},
        WriteCase{"add_to_section_before_blank", "[S]\na=1\n\n[T]\nb=2\n", "S", "k", "v",
                  "[S]\na=1\nk=v\n\n[T]\nb=2\n"},
        WriteCase{"add_to_last_section", "[S]\na=1", "S", "k", "v", "[S]\na=1\nk=v\n"},
        WriteCase{"add_section", "[S]\r\na=1\r\n", "T", "k", "v", "[S]\r\na=1\r\n[T]\r\nk=v\r\n"},
        WriteCase{"unknown_lines_kept", "garbage line\n[S]\n# c\nk=1\n", "S", "k", "2",
                  "garbage line\n[S]\n# c\nk=2\n"},
        WriteCase{"line_breaks_in_value", "[S]\n", "S", "k", "a\r\n[X]\ny=1", "[S]\nk=a [X] y=1\n"},
        WriteCase{"latin1_file_rewritten_as_utf8", "[S]\nn=caf\xE9\n", "S", "k", "\xC3\xBC",
                  "[S]\nn=caf\xC3\xA9\nk=\xC3\xBC\n"},
        WriteCase{"bom_kept", "\xEF\xBB\xBF[S]\nk=1\n", "S", "k", "2", "\xEF\xBB\xBF[S]\nk=2\n"},
        WriteCase{"names_given_with_spaces", "[S]\nk=1\n", " s ", " K ", "2", "[S]\nk=2\n"},
        WriteCase{"utf16_kept", Utf16(u"[S]\r\nk=1\r\nn=\u00e9\r\n"), "S", "k", "\xC3\xBC",
                  Utf16(u"[S]\r\nk=\u00fc\r\nn=\u00e9\r\n")},
        WriteCase{"utf16_big_endian_kept", Utf16(u"[S]\nk=1\n", true), "S", "j", "2",
                  Utf16(u"[S]\nk=1\nj=2\n", true)},
        // Each line keeps its own line break; a new line takes the file's first one.
        WriteCase{"mixed_breaks_first_bare", "[S]\nk=1\r\nz=2\r\n", "S", "k", "2",
                  "[S]\nk=2\r\nz=2\r\n"},
        WriteCase{"mixed_breaks_added_line", "[S]\na=1\r\n\r\n[T]\r\nb=2\n", "S", "k", "v",
                  "[S]\na=1\r\nk=v\n\r\n[T]\r\nb=2\n"},
        WriteCase{"mixed_breaks_first_crlf", "[S]\r\na=1\nb=2\r\n", "T", "k", "v",
                  "[S]\r\na=1\nb=2\r\n[T]\r\nk=v\r\n"},
        WriteCase{"last_line_without_break", "[S]\r\na=1\nb=2", "S", "k", "v",
                  "[S]\r\na=1\nb=2\r\nk=v\r\n"},
        WriteCase{"utf16_mixed_breaks", Utf16(u"[S]\nk=1\r\nz=2\r\n"), "S", "k", "2",
                  Utf16(u"[S]\nk=2\r\nz=2\r\n")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniWriteRefusals, UnstorableNamesAndUnwritableFolders)
{
    ProgramFolder folder;
    const QString path = folder.write("a.ini", "[S]\nk=1\n");
    EXPECT_FALSE(WriteIni("S", "", path, "v"));
    EXPECT_FALSE(WriteIni("S", "a=b", path, "v"));
    EXPECT_FALSE(WriteIni("S", "a\nb", path, "v"));
    EXPECT_FALSE(WriteIni("S]x", "k", path, "v"));
    EXPECT_EQ(readAll(path), "[S]\nk=1\n");
    EXPECT_FALSE(WriteIni("S", "k", folder.filePath("missing/dir/a.ini"), "v"));
}

TEST(IniWritePermissions, UnreadableFileIsKeptAndFileInLockedFolderIsWritten)
{
    using P = QFileDevice::Permission;
    const QFileDevice::Permissions passThrough =
        P::ReadOwner | P::WriteOwner | P::ExeOwner | P::ExeGroup | P::ExeOther;
    const QFileDevice::Permissions everyone =
        P::ReadOwner | P::ReadGroup | P::ReadOther | P::WriteOwner | P::WriteGroup | P::WriteOther;
    ProgramFolder folder;
    ASSERT_TRUE(QFile::setPermissions(folder.path(), passThrough));
    // A file that may be written but not read.
    const QString unreadable = folder.write("open/a.ini", "[S]\nk=1\nother=keep\n");
    ASSERT_TRUE(QFile::setPermissions(folder.filePath("open"),
                                      everyone | P::ExeOwner | P::ExeGroup | P::ExeOther));
    ASSERT_TRUE(QFile::setPermissions(unreadable, P::WriteOwner | P::WriteGroup | P::WriteOther));
    // A writable file in a folder where no file may be created.
    const QString settings = folder.write("locked/Settings.ini", "[Settings]\nSoundOn=1\n");
    ASSERT_TRUE(QFile::setPermissions(settings, everyone));
    ASSERT_TRUE(QFile::setPermissions(folder.filePath("locked"), P::ReadOwner | P::ReadGroup |
                                                                     P::ReadOther | P::ExeOwner |
                                                                     P::ExeGroup | P::ExeOther));
    {
        OrdinaryUserScope user;
        ASSERT_TRUE(user.active());
        EXPECT_EQ(ReadIni("S", "k", "x", unreadable), "x");
        EXPECT_FALSE(WriteIni("S", "k", unreadable, "2"));
        EXPECT_TRUE(WriteIni("Settings", "SoundOn", settings, "0"));
        EXPECT_FALSE(WriteIni("Settings", "SoundOn", folder.filePath("locked/new.ini"), "0"));
    }
    EXPECT_EQ(readAll(unreadable), "[S]\nk=1\nother=keep\n");
    EXPECT_EQ(readAll(settings), "[Settings]\nSoundOn=0\n");
    QFile::setPermissions(folder.filePath("locked"), everyone | P::ExeOwner);
}

// A read-only file is never written: not replaced by a new (writable) file, not made writable,
// not written in place. The tests run as the superuser, who could write it, so what is checked
// is that its permission bits and its bytes are as they were.
TEST(IniWritePermissions, ReadOnlyFileIsLeftAlone)
{
    using P = QFileDevice::Permission;
    const QFileDevice::Permissions readOnly = P::ReadOwner | P::ReadGroup | P::ReadOther;
    const QByteArray text = "[Settings]\r\nSoundOn=1\r\n";
    ProgramFolder folder;
    // In a folder where new files may be made (a write replaces the file), and in one where
    // they may not (a write goes into the file itself).
    for (const char* sub : {"open", "locked"}) {
        const QString path =
            folder.write(QLatin1String(sub) + QStringLiteral("/Settings.ini"), text);
        ASSERT_TRUE(QFile::setPermissions(path, readOnly));
        const QString dir = folder.filePath(QLatin1String(sub));
        if (QLatin1String(sub) == QLatin1String("locked")) {
            ASSERT_TRUE(QFile::setPermissions(dir, P::ReadOwner | P::ExeOwner));
        }

        EXPECT_FALSE(WriteIni("Settings", "SoundOn", path, "0")) << sub;
        EXPECT_FALSE(WriteIni("Settings", "Skin", path, "Meadow")) << sub;
        EXPECT_EQ(ReadIni("Settings", "Language", "0", path), "0") << sub; // default, not stored
        EXPECT_EQ(ReadIni("Settings", "SoundOn", "1", path), "1") << sub;

        // The owner, group and other bits (the "user" bits say what this process may do).
        EXPECT_EQ(QFile::permissions(path) & ~(P::ReadUser | P::WriteUser | P::ExeUser), readOnly)
            << sub;
        EXPECT_EQ(readAll(path), text) << sub;
        QFile::setPermissions(dir, P::ReadOwner | P::WriteOwner | P::ExeOwner);
    }
}

// A write the disk has no room for leaves the file as it was: the new text is never put in its
// place half written (each file may grow only to a few bytes here, as if the disk were full).
TEST(IniWriteFullDisk, FileKeepsItsBytesWhenTheNewTextFindsNoRoom)
{
    const QByteArray text = "[Settings]\r\nLanguage=0\r\nSoundOn=1\r\nSkin=Meadow\r\n";
    ProgramFolder folder;
    const QString path = folder.write("Settings.ini", text);
    {
        FileSizeLimitScope full(8);
        ASSERT_TRUE(full.active());
        EXPECT_FALSE(WriteIni("Settings", "SoundOn", path, "0"));
        EXPECT_FALSE(WriteIni("Settings", "WhiteBackground", path, "1"));
    }
    EXPECT_EQ(readAll(path), text);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"Settings.ini"});
    EXPECT_TRUE(WriteIni("Settings", "SoundOn", path, "0"));
    EXPECT_EQ(readAll(path), "[Settings]\r\nLanguage=0\r\nSoundOn=0\r\nSkin=Meadow\r\n");
}

// Something other than a file of a sensible size in an INI file's place reads as empty at once
// (a pipe nobody writes used to stop the reader for good, /dev/zero to fill the memory) and is
// never written: not into, not over.
TEST(IniOddFiles, ReadAsEmptyAtOnceAndNeverWritten)
{
    for (const oddfiles::Kind& kind : oddfiles::Kinds()) {
        SCOPED_TRACE(kind.name);
        ProgramFolder folder;
        const QString path = folder.filePath("Skin.ini");
        ASSERT_TRUE(oddfiles::Make(kind, path, 5 * 1024 * 1024));
        const QFileInfo before(path);
        EXPECT_EQ(ReadIni("font", "Title", "Times New Roman", path), "Times New Roman");
        EXPECT_FALSE(WriteIni("font", "Title", path, "Arial"));
        const QFileInfo after(path);
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.isDir(), before.isDir());
        EXPECT_EQ(after.size(), before.size());
    }
}

// A default written back never goes through a link in the file's place, which may lead out of
// the program's folders: the file it points at stays as it was (or is not made), and so does
// the link. The value is still read through it.
TEST(IniWriteLinks, NeverWrittenThroughALink)
{
    ProgramFolder outside;
    const QString target = outside.write("victim.txt", "[font]\nColour=FF\n");
    ProgramFolder folder;
    const QString linked = folder.filePath("Skin.ini");
    ASSERT_TRUE(QFile::link(target, linked));
    const QString dangling = folder.filePath("GameSettings.ini");
    ASSERT_TRUE(QFile::link(outside.filePath("made.txt"), dangling));

    EXPECT_EQ(ReadIni("font", "Colour", "0", linked), "FF");
    EXPECT_EQ(ReadIni("font", "Title", "Times New Roman", linked), "Times New Roman");
    EXPECT_FALSE(WriteIni("font", "Colour", linked, "00"));
    EXPECT_EQ(readAll(target), "[font]\nColour=FF\n");
    EXPECT_TRUE(QFileInfo(linked).isSymLink());

    EXPECT_EQ(ReadIni("config", "order", "99999", dangling), "99999");
    EXPECT_FALSE(QFileInfo::exists(outside.filePath("made.txt")));
    EXPECT_TRUE(QFileInfo(dangling).isSymLink());
}

TEST(IniWriteCase, FileNameResolvedWithoutRegardToCase)
{
    ProgramFolder folder;
    const QString real = folder.write("Game/GameSettings.ini", "[default]\nName=Tiles\n");
    EXPECT_EQ(ReadIni("default", "name", "", folder.filePath("game/gamesettings.INI")), "Tiles");
    EXPECT_TRUE(WriteIni("default", "Order", folder.filePath("GAME/GameSettings.ini"), "3"));
    EXPECT_EQ(readAll(real), "[default]\nName=Tiles\nOrder=3\n");
}

TEST(IniBoolText, TrueExactlyForTrueAndOne)
{
    EXPECT_TRUE(IniBool("True"));
    EXPECT_TRUE(IniBool("1"));
    for (const char* text : {"TRUE", "true", "yes", "-1", " 1", "", "0"})
        EXPECT_FALSE(IniBool(QString::fromUtf8(text))) << text;
}

} // namespace
