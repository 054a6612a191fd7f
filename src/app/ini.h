#pragma once

#include <QHash>
#include <QString>

// Reading and writing one value of an INI file: "[Section]" lines open sections and
// "key = value" lines give values. Section and key names ignore letter case and the spaces
// around them; the first occurrence of a section or key counts; a value loses the spaces around
// it and one pair of enclosing single or double quotes; a missing file reads as empty. Files are
// read as UTF-8 (falling back to the Windows Western code page, Latin-1 with typographic quotes,
// dashes and the euro sign, for older files that are not valid UTF-8) and written as UTF-8; a
// file that starts with a UTF-16 byte order mark is read and written as UTF-16.

// The value of key in section, cut to 999 characters and at a NUL character. When the key is
// missing or empty and defaultValue is not empty, defaultValue is written back into the file
// and returned.
QString ReadIni(const QString& section, const QString& key, const QString& defaultValue,
                const QString& file);

// Stores value under key in section: replaces the key's line, or adds the key at the end of its
// section, or adds the section at the end of the file (creating the file when it is missing).
// Every other line stays as it was, its line break (LF or CR LF) included; added lines take the
// file's first line break. Line breaks in value are stored as spaces so that a value can never
// add lines of its own. Returns false when the file cannot be written, when it exists but cannot
// be read (so lines it holds are never lost), when it is a symbolic link (which may lead out of
// the program's folders; neither the link nor what it points at is changed), when it is read-only
// (its owner may not write it; it is left alone even when this process could write it), or when the
// names cannot be stored (empty key, "=" in a key, "]" in a section, a line break in a name).
bool WriteIni(const QString& section, const QString& key, const QString& file,
              const QString& value);

// An INI file read once, for reading many of its values without reading the file again for each:
// every value reads as ReadIni reads it (without a default; nothing is written). The file is as
// it was when this was made.
class IniValues {
public:
    explicit IniValues(const QString& file);
    QString value(const QString& section, const QString& key) const;

private:
    // Section and key names folded for comparison without regard to letter case; the first
    // section of a name and the first key of a name in it count.
    QHash<QString, QHash<QString, QString>> m_sections;
};

// The INI Boolean: true exactly for "True" or "1" (letter case counts).
bool IniBool(const QString& text);

// The Boolean as the program writes it: "1" or "0".
inline QString IniBoolText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}
