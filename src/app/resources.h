#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>

// The per-language string library <code>.dll in the program folder.
//
// The file is a Qt binary resource bundle (made with "rcc -binary") holding:
//   strings.txt   the string table, UTF-8, one "id=text" line per string with id 1 to 32767;
//                 a line break inside a text is written as the two characters "\n" and is turned
//                 into CR LF by GetString. Blank lines, lines starting with "#" and lines without
//                 a valid id are ignored; a repeated id keeps its last text.
//   CUSTOM/<id>   raw byte resources of type "CUSTOM" (the splash JPEG is one of them); other
//                 types are folders of the same kind.
// The bundle is read into memory, checked (a damaged file is refused, not read) and mapped
// under a root of its own for each object, so two objects never meet. A compressed entry that
// declares more bytes than its compressed data can unpack to reads as missing.
class CResource {
public:
    CResource();
    ~CResource();
    CResource(const CResource&) = delete;
    CResource& operator=(const CResource&) = delete;

    // Closes the open library, then opens the one at path. No file there: nothing is open and
    // no error. A file that is not a readable library throws AppError.
    void SetLibraryFilePath(const QString& path);
    const QString& LibraryFilePath() const { return m_path; }
    bool IsOpen() const { return !m_root.isEmpty(); }
    void CloseLibrary();

    // The string with that id, at most maxLen - 1 characters (maxLen is clamped to 1000), each
    // "\n" pair turned into CR LF. Empty when nothing is open or the id is unknown or below 1.
    QString GetString(int id, int maxLen = 256) const;

    // The JPEG picture stored as CUSTOM resource id, decoded in memory; a null image when there
    // is none, it is not a JPEG, or its header claims a picture beyond the bounds of
    // app/picture_bounds.h (nothing of it is decoded then).
    QImage LoadJPEG(int id) const;

    // The bytes of resource id of the given type; false with empty data when there is none.
    bool DLL_LoadData(int id, QByteArray& data, const QString& resourceType) const;

    // Writes data to a file. An existing file is kept (and true returned) unless overwrite is
    // set; it is replaced only once the new bytes are fully written. False for an empty path or
    // no data, or when writing fails.
    static bool SaveData_Pointer(const QString& savePath, const QByteArray& data,
                                 bool overwriteIfExists);

private:
    void loadStringTable();

    QString m_path;
    QByteArray m_bundle; // the open bundle's bytes, mapped under m_root
    QString m_root;      // map root of the open bundle, empty when none is open
    QHash<quint16, QString> m_strings;
};
