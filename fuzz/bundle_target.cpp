// String libraries: the input is the library file. It is opened (a damaged one is refused with
// the load error), and its texts, byte resources and splash picture are looked up.

#include "app/app_error.h"
#include "app/resources.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::EnsureApplication();
    const QString path = fuzz::ScratchFolder() + QStringLiteral("/XX.dll");
    fuzz::WriteFile(path, data, size);
    CResource resources;
    try {
        resources.SetLibraryFilePath(path);
    } catch (const AppError&) {
        return 0;
    }
    for (int id : {1, 10, 100, 302, 4602, 32767})
        resources.GetString(id);
    QByteArray bytes;
    for (int id : {1, 2})
        resources.DLL_LoadData(id, bytes, QStringLiteral("CUSTOM"));
    resources.LoadJPEG(1);
    return 0;
}
