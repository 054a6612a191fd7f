// Skins: the input is Skin.ini of a skin folder that holds the three pictures every skin needs
// and the frame sets of buttons "a" and "b" (GIF and TIFF) and "DefaultGame". The skin reads its
// settings, and the window's button sets are built from its sections, a game category's
// section among them, as the main window builds them.

#include "app/app_error.h"
#include "fuzz_support.h"
#include "skin/colbutton.h"
#include "skin/cskin.h"
#include "skin/screen_info.h"
#include "support/recording_plain_box.h"

#include <FreeImage.h>
#include <QDir>
#include <QFile>
#include <QWidget>

namespace {

void writePicture(const QString& path, FREE_IMAGE_FORMAT format, int bitsPerPixel)
{
    FIBITMAP* dib = FreeImage_Allocate(24, 12, bitsPerPixel);
    if (!dib || !FreeImage_Save(format, dib, QFile::encodeName(path).constData(), 0))
        fuzz::Fail("cannot write the skin's pictures");
    FreeImage_Unload(dib);
}

// The skins folder, with skin "F" made once.
const QString& skinsFolder()
{
    static const QString folder = [] {
        const QString skins = fuzz::ScratchFolder() + QStringLiteral("/skins");
        const QString skin = skins + QStringLiteral("/F/");
        QDir().mkpath(skin);
        for (const char* name : {"ButtonBackground", "ButtonHighlight", "ButtonSelected"})
            writePicture(skin + QLatin1String(name) + QStringLiteral(".gif"), FIF_GIF, 8);
        for (const char* id : {"a", "b", "DefaultGame"})
            for (const char* state : {"normal", "hover", "clicked", "disabled", "anim01"}) {
                const QString base = skin + QLatin1String(id) + QLatin1String(state);
                writePicture(base + QStringLiteral(".tif"), FIF_TIFF, 32);
                writePicture(base + QStringLiteral(".gif"), FIF_GIF, 8);
            }
        return skins;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::EnsureApplication();
    const QString skins = skinsFolder();
    fuzz::WriteFile(skins + QStringLiteral("/F/Skin.ini"), data, size);

    const FixedScreenInfo screen;
    CSkin skin(skins, screen);
    try {
        skin.SetName(QStringLiteral("F"));
        skin.CanBeUsed();
    } catch (const AppError&) {
        // An unusable skin; its sections are built all the same below.
    }
    QWidget window;
    ButtonPool buttons(&window);
    FrameSetPool frames;
    RecordingPlainBox box;
    colButton set(box, QStringLiteral("Fuzz"));
    for (const char* section : {"MainMenu", "Categories", "CommonOptions"})
        set.BuildFromIni(skin, QLatin1String(section), &window, buttons, frames, skin.Folder());
    const ButtonCategory core{QStringLiteral("Core"),
                              {{QStringLiteral("a"), QStringLiteral("Sums")},
                               {QStringLiteral("b"), QStringLiteral("Tiles")}}};
    set.BuildFromIni(skin, core.name, &window, buttons, frames, skin.Folder(), &core);
    set.GroupVisible(QStringLiteral("Core"), true);
    set.Terminate();
    return 0;
}
