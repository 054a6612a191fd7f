// Skin.ini values: the input is one value, converted as a colour, a required colour, a whole
// number and a leading number. A value accepted as a required colour must give the same colour
// as the plain reading.

#include "app/app_error.h"
#include "fuzz_support.h"
#include "skin/skin_values.h"

#include <QColor>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::optional<std::int32_t> colour;
    try {
        colour = SkinColour(text.trimmed());
        ColourFromNumber(*colour);
    } catch (const AppError&) {
    }
    try {
        const std::int32_t required = RequiredSkinColour(text);
        if (!colour || *colour != required)
            fuzz::Fail("a required colour differs from the plain reading");
    } catch (const AppError&) {
    }
    try {
        SkinInteger(text);
    } catch (const AppError&) {
    }
    try {
        LeadingNumber(text);
    } catch (const AppError&) {
    }
    return 0;
}
