#include "app/resources.h"

#include "app/app_error.h"
#include "app/logging.h"
#include "app/paths.h"
#include "app/picture_bounds.h"
#include "app/regular_file.h"
#include "app/resource_bundle.h"

#include <FreeImage.h>
#include <QFile>
#include <QFileInfo>
#include <QResource>
#include <QSaveFile>
#include <cerrno>
#include <optional>

namespace {

constexpr int kMaxLookup = 1000;
// Largest file taken as a string library; real ones are well below it.
constexpr qint64 kMaxLibrarySize = FileBound::Library;

// Largest entry the library unpacks; a string table or a splash picture is far smaller.
constexpr qint64 kMaxEntrySize = 64 * 1024 * 1024;
// The most that one byte of compressed data can unpack to: deflate (zlib) reaches about 1032,
// zstd about 32768 (a run-length block of 128 KiB stored in four bytes).
constexpr qint64 kZlibRatio = 1032;
constexpr qint64 kZstdRatio = 32768;

// The bytes of a bundle entry. Qt allocates the whole size that a compressed entry declares
// before unpacking it, so that size is checked first against what the entry's compressed bytes
// can hold. Nothing when the entry is missing, declares more, or does not unpack.
std::optional<QByteArray> ReadEntry(const QString& path)
{
    const QResource entry(path);
    if (!entry.isValid())
        return std::nullopt;
    if (entry.compressionAlgorithm() != QResource::NoCompression) {
        const qint64 declared = entry.uncompressedSize();
        const qint64 ratio =
            entry.compressionAlgorithm() == QResource::ZlibCompression ? kZlibRatio : kZstdRatio;
        if (declared < 0 || declared > kMaxEntrySize || declared > entry.size() * ratio) {
            qCWarning(lcApp) << "string library entry" << path << "claims" << declared
                             << "bytes from" << entry.size() << "- not read";
            return std::nullopt;
        }
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

AppError LoadError(const QString& path, int code)
{
    return AppError(code, QStringLiteral("cResource.LibraryFilePath_Let (") + path + u')',
                    QStringLiteral("The LoadLibrary API failed with the error number ") +
                        QString::number(code) + QStringLiteral(" while trying to load the file '") +
                        path + u'\'');
}

// The JPEG in memory as a 32-bit picture.
QImage JpegPixels(FIMEMORY* memory)
{
    FIBITMAP* loaded = FreeImage_LoadFromMemory(FIF_JPEG, memory, 0);
    if (!loaded)
        return {};
    QImage image;
    if (FIBITMAP* bits = FreeImage_ConvertTo32Bits(loaded)) {
        const int width = int(FreeImage_GetWidth(bits));
        const int height = int(FreeImage_GetHeight(bits));
        image = QImage(width, height, QImage::Format_RGB32);
        // FreeImage keeps the rows bottom up, each pixel as 0xAARRGGBB.
        for (int y = 0; y < height && !image.isNull(); ++y)
            memcpy(image.scanLine(y), FreeImage_GetScanLine(bits, height - 1 - y),
                   size_t(width) * 4);
        FreeImage_Unload(bits);
    }
    FreeImage_Unload(loaded);
    return image;
}

QImage DecodeJpeg(int id, const QByteArray& bytes)
{
    QByteArray copy = bytes; // FreeImage wants a writable block
    FIMEMORY* memory =
        FreeImage_OpenMemory(reinterpret_cast<BYTE*>(copy.data()), DWORD(copy.size()));
    if (!memory)
        return {};
    QImage image;
    if (FreeImage_GetFileTypeFromMemory(memory, 0) == FIF_JPEG) {
        if (const std::optional<PictureHeader> header = ReadJpegHeader(bytes)) {
            if (WithinPictureBounds(*header))
                image = JpegPixels(memory);
            else
                qCWarning(lcApp).noquote()
                    << "picture" << id << "of the string library" << PictureBoundsReason(*header);
        }
    }
    FreeImage_CloseMemory(memory);
    return image;
}

} // namespace

CResource::CResource() = default;

CResource::~CResource()
{
    CloseLibrary();
}

void CResource::SetLibraryFilePath(const QString& path)
{
    CloseLibrary();
    const QString file = ResolvePath(path);
    // A missing library leaves every text empty; a folder of its name is refused below.
    if (path.trimmed().isEmpty() || !QFileInfo::exists(file))
        return;
    FileRefusal refusal;
    std::optional<QByteArray> read = ReadRegularFile(file, kMaxLibrarySize, &refusal);
    if (!read) {
        // A pipe, device or folder in the library's place, or a file too large for one, is not
        // a library; the system's own error otherwise.
        AppError error = LoadError(path, refusal.error != 0 ? refusal.error : ENOEXEC);
        throw AppError(error.number(), error.source(),
                       error.description() + QStringLiteral(" (") + refusal.reason + u')');
    }
    QByteArray bundle = std::move(*read);
    // The bundle is checked and then mapped from this copy, which the object keeps while open.
    const QString root = QStringLiteral("/trellis-lang-%1").arg(quintptr(this), 0, 16);
    if (!IsWellFormedBundle(bundle) ||
        !QResource::registerResource(reinterpret_cast<const uchar*>(bundle.constData()), root))
        throw LoadError(path, ENOEXEC);
    m_path = path;
    m_root = root;
    m_bundle = std::move(bundle);
    loadStringTable();
    qCDebug(lcApp) << "string library" << path << "open with" << m_strings.size() << "strings";
}

void CResource::CloseLibrary()
{
    if (!m_root.isEmpty())
        QResource::unregisterResource(reinterpret_cast<const uchar*>(m_bundle.constData()), m_root);
    m_root.clear();
    m_bundle.clear();
    m_path.clear();
    m_strings.clear();
}

void CResource::loadStringTable()
{
    const std::optional<QByteArray> table =
        ReadEntry(u':' + m_root + QStringLiteral("/strings.txt"));
    if (!table)
        return;
    const QString text = QString::fromUtf8(*table);
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 1)
            continue;
        bool ok = false;
        const int id = line.left(eq).trimmed().toInt(&ok);
        if (!ok || id < 1 || id > 32767)
            continue;
        m_strings.insert(quint16(id), line.mid(eq + 1).toString());
    }
}

QString CResource::GetString(int id, int maxLen) const
{
    if (!IsOpen() || id < 1 || id > 0xFFFF || maxLen < 1)
        return {};
    const QString stored = m_strings.value(quint16(id));
    const QString cut = stored.left(std::min(maxLen, kMaxLookup) - 1);
    if (cut.isEmpty())
        return {};
    QString result = cut;
    result.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
    return result;
}

bool CResource::DLL_LoadData(int id, QByteArray& data, const QString& resourceType) const
{
    data.clear();
    if (!IsOpen() || id < 1 || id > 0xFFFF || resourceType.isEmpty() || resourceType.contains(u'/'))
        return false;
    const std::optional<QByteArray> resource =
        ReadEntry(u':' + m_root + u'/' + resourceType + u'/' + QString::number(id));
    if (!resource)
        return false;
    data = *resource;
    return !data.isEmpty();
}

QImage CResource::LoadJPEG(int id) const
{
    QByteArray bytes;
    if (!DLL_LoadData(id, bytes, QStringLiteral("CUSTOM")))
        return {};
    return DecodeJpeg(id, bytes);
}

bool CResource::SaveData_Pointer(const QString& savePath, const QByteArray& data,
                                 bool overwriteIfExists)
{
    if (savePath.trimmed().isEmpty() || data.isEmpty())
        return false;
    if (QFileInfo::exists(savePath) && !overwriteIfExists)
        return true;
    // The old file is replaced only when the new bytes are complete.
    QSaveFile file(savePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
