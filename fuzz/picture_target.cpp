// Pictures: the input is a picture file, named .gif, .jpg or .tif after its first bytes (the
// format the loader takes from the name), decoded by the picture loader; a TIFF is also decoded
// by the TIFF loader that never fails. A picture given back is never larger than the bounds.

#include "app/app_error.h"
#include "app/picture_bounds.h"
#include "fuzz_support.h"
#include "skin/picture.h"

namespace {

const char* extensionFor(const uint8_t* data, size_t size)
{
    if (size >= 3 && data[0] == 'G' && data[1] == 'I' && data[2] == 'F')
        return "gif";
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8)
        return "jpg";
    if (size >= 2 && ((data[0] == 'I' && data[1] == 'I') || (data[0] == 'M' && data[1] == 'M')))
        return "tif";
    static const char* const kAny[] = {"gif", "jpg", "tif"};
    return kAny[size ? data[size - 1] % 3 : 0];
}

void checkBounds(const QImage& picture)
{
    if (picture.width() > kMaxPictureSide || picture.height() > kMaxPictureSide)
        fuzz::Fail("a picture past the bounds was decoded");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::EnsureApplication();
    const QString extension = QLatin1String(extensionFor(data, size));
    const QString path = fuzz::ScratchFolder() + QStringLiteral("/picture.") + extension;
    fuzz::WriteFile(path, data, size);
    try {
        checkBounds(LoadPictureFile(path));
    } catch (const AppError& error) {
        if (error.number() != ErrorNumber::InvalidPicture)
            fuzz::Fail("a failure other than the invalid-picture failure");
    }
    if (extension == QLatin1String("tif"))
        checkBounds(LoadTiffPicture(path));
    return 0;
}
