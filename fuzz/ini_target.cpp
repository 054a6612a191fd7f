// INI reading and writing back: the input is the file. A few values are read (one with a
// default, which writes it back), one value is replaced and one key added; each must read back
// as written, a second identical write must change nothing, and no line break of the file may
// change its kind (a CR LF stays CR LF, a bare LF stays LF).

#include "app/ini.h"
#include "fuzz_support.h"

#include <QFile>

namespace {

QByteArray readBack(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// CR LF pairs and LF bytes without a CR before them.
std::pair<qsizetype, qsizetype> lineBreaks(const QByteArray& bytes)
{
    const qsizetype crlf = bytes.count("\r\n");
    return {crlf, bytes.count('\n') - crlf};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::EnsureApplication();
    const QString path = fuzz::ScratchFolder() + QStringLiteral("/Settings.ini");
    fuzz::WriteFile(path, data, size);
    const QByteArray before = readBack(path);

    for (const char* key : {"Language", "Skin", "debug", "GettingStarted"})
        ReadIni(QStringLiteral("Settings"), QLatin1String(key), QString(), path);
    ReadIni(QStringLiteral("settings"), QStringLiteral("Splash"), QStringLiteral("0"), path);

    const struct {
        const char* section;
        const char* key;
        const char* value;
    } writes[] = {{"Settings", "SoundOn", "0"}, {"Fuzz", "Added", "a value"}};
    for (const auto& w : writes) {
        const QString section = QLatin1String(w.section);
        const QString key = QLatin1String(w.key);
        const QString value = QLatin1String(w.value);
        if (!WriteIni(section, key, path, value))
            continue;
        if (ReadIni(section, key, QString(), path) != value)
            fuzz::Fail("a written value does not read back");
        const QByteArray written = readBack(path);
        if (!WriteIni(section, key, path, value) || readBack(path) != written)
            fuzz::Fail("writing the same value again changed the file");
    }

    // UTF-16 files hold their line breaks as two-byte units; the rule is checked on the others.
    if (!before.startsWith("\xFF\xFE") && !before.startsWith("\xFE\xFF")) {
        const auto [crlfBefore, lfBefore] = lineBreaks(before);
        const auto [crlfAfter, lfAfter] = lineBreaks(readBack(path));
        if (crlfAfter < crlfBefore || lfAfter < lfBefore)
            fuzz::Fail("a write changed the kind of a line break");
    }
    return 0;
}
